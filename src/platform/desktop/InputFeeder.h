#pragma once
// Turns window events into the engine's input: keys and gamepad controls
// through the controls map, mouse and touch to the widgets first and, when no
// widget takes a press, to the game.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/InputMap.h"
#include "platform/engine/Input.h"

namespace eng {

class PointerTarget;

class InputFeeder {
public:
    // Stick and trigger travel (0..1) that counts as pressed.
    static constexpr float kAxisThreshold = 0.4f;
    // Mouse presses are pointer id -1; touches keep their finger ids.
    static constexpr int32_t kMousePointer = -1;

    explicit InputFeeder(InputMap map = InputMap::Defaults());

    const InputMap& map() const { return map_; }
    void SetWidgets(PointerTarget* widgets) { widgets_ = widgets; }
    // Pixel rows of the window, to turn top-down window positions upright.
    // Window pixels per unit of the mouse positions the windowing system reports.
    void SetPointScale(float pixelsPerPoint) { pointScale_ = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f; }
    void SetScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }

    void Key(KeyCode pressed, bool down);
    void PadButton(std::string_view control, bool down);
    // value -1..1 for sticks, 0..1 for triggers; crossing the threshold presses "<axis>-" or "<axis>+".
    void PadAxis(std::string_view axis, float value);
    // Positions are window pixels, top-down, as windowing systems report them.
    void MouseMove(float x, float y);
    void MouseButton(int button, bool down, float x, float y);
    void TouchDown(int32_t finger, float x, float y);
    void TouchMove(int32_t finger, float x, float y);
    void TouchUp(int32_t finger, float x, float y);
    // The window lost focus: nothing stays held, and widget presses end without a click.
    void ReleaseAll();

    // An SDL_Event; false when the event is not input.
    bool Feed(const void* sdlEvent);

private:
    struct Capture {
        int32_t pointer;
        bool widget;  // else the game
    };
    void Hold(KeyCode gameKey, bool down);
    void PadControl(const std::string& control, bool down);
    Vector2 Upright(float x, float y) const { return Vector2(x, float(screenHeight_) - y); }
    bool BeginPointer(int32_t pointer, Vector2 position);  // true: the widgets have it
    bool EndPointer(int32_t pointer);                        // true: it was the widgets'
    bool WidgetsHold(int32_t pointer) const;

    InputMap map_;
    PointerTarget* widgets_ = nullptr;
    float pointScale_ = 1.0f;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    std::array<int, size_t(KeyCode::Count)> holders_{};  // sources holding each game key
    std::vector<std::string> padHeld_;
    std::vector<KeyCode> keysHeld_;
    std::vector<Capture> captures_;
};

}  // namespace eng
