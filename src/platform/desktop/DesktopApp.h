#pragma once
// The game in a window: owns the SDL window and GLES context, the ImGui
// context, and runs the frame loop. Hooked into the engine as a subsystem:
// Input() starts the developer-panel frame, Render() draws, EndOfFrame() captures
// a requested screenshot and swaps. Window events are read just before each frame.
#include <memory>
#include <string>

#include "platform/engine/Subsystem.h"

namespace eng {

class Engine;
class Window;

struct DesktopOptions {
    int width = 1280;
    int height = 720;
    std::string screenshot;   // when set: draw the first frames, write this PNG, stop
    double seconds = -1.0;    // >= 0: stop after this much game time
    std::string inputMapFile; // the editable key and gamepad map
};

class DesktopApp : public Subsystem {
public:
    // Frames drawn before a requested screenshot is taken, so every Start has run.
    static constexpr int kScreenshotFrame = 3;

    explicit DesktopApp(Engine& engine);
    ~DesktopApp() override;

    // Opens the window and the drawing state; false and a log line when it cannot.
    bool Open(const DesktopOptions& options);
    // Runs frames until the game quits, the window closes, the time runs out or the
    // screenshot is written. Returns the process exit code.
    int Run();

    int framesDrawn() const { return framesDrawn_; }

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

    Engine& engine_;
    DesktopOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Parts> parts_;
    bool imguiReady_ = false;
    bool closeRequested_ = false;
    bool screenshotDone_ = false;
    bool screenshotOk_ = false;
    int framesDrawn_ = 0;
};

}  // namespace eng
