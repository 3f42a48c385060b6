#pragma once
// The game in a window: owns the SDL window and GLES context, the ImGui
// context, and runs the frame loop. Hooked into the engine as a subsystem:
// Input() starts the developer-panel frame, Render() draws, EndOfFrame() captures
// a requested screenshot and swaps. Window events are read just before each frame.
#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/SceneRenderer.h"
#include "platform/engine/Subsystem.h"

namespace eng {

class Engine;
class InputFeeder;
class Window;

struct DesktopOptions {
    int width = 1280;
    int height = 720;
    std::string screenshot;   // when set: draw the first frames (or up to `seconds`), write this PNG, stop
    double seconds = -1.0;    // >= 0: stop after this much game time
    std::string inputMapFile; // the editable key and gamepad map
    bool vsync = true;        // off to measure how fast frames can go
    // Asked after each frame; true ends the run as closing the window does
    // (a stop signal). SDL's own signal handlers are left out so this sees them all.
    std::function<bool()> stopRequested;
};

class DesktopApp : public Subsystem {
public:
    // Frames drawn before a requested screenshot is taken, so every Start has run.
    static constexpr int kScreenshotFrame = 3;

    explicit DesktopApp(Engine& engine);
    ~DesktopApp() override;

    // Opens the window and the drawing state; false and a log line when it cannot.
    bool Open(const DesktopOptions& options);
    // Runs frames until the game quits, the window closes, the time runs out, a
    // stop is requested or the screenshot is written. Returns the process exit code.
    int Run();

    // One frame: window events, then the engine's frame with `realDelta` seconds.
    void RunFrame(float realDelta);

    int framesDrawn() const { return framesDrawn_; }
    // Where window events go; tests feed it as the window would.
    InputFeeder& input();
    // Draw calls, meshes drawn and culled in the last frame.
    const RenderStats& renderStats() const;

    void Input() override;
    void Render() override;
    void EndOfFrame() override;

private:
    struct Parts;
    // Before the frame, so the engine's input phase sees this frame's events.
    void PumpEvents();
    void HandleWindowEvent(const void* sdlEvent);
    bool TypeIntoField(const void* sdlEvent);
    void Resized();
    void DrawStatsPanel();

    Engine& engine_;
    DesktopOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Parts> parts_;
    bool imguiReady_ = false;
    bool closeRequested_ = false;
    bool screenshotDone_ = false;
    bool screenshotOk_ = false;
    bool showStats_ = false;
    int framesDrawn_ = 0;
};

}  // namespace eng
