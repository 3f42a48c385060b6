#pragma once
// Touches, mouse, keys and tilt, read by game code the same way on every
// platform. The platform (the desktop runtime, a phone, a test) feeds raw
// events at any time between frames; the engine calls NewFrame at the start
// of the frame's input phase, which applies them in order and makes them the
// state every component sees for the whole frame.
//
// Screen positions are in pixels with the origin at the bottom-left corner and
// y up; the feeder flips coordinates of windowing systems that count down.
#include <cstdint>
#include <string_view>

#include "platform/engine/Math.h"

namespace eng {

enum class KeyCode : int32_t {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Return, Escape, Backspace, Tab, Delete,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};
// Android's back key arrives as Escape.
inline constexpr KeyCode BackKey = KeyCode::Escape;

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int32_t fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle
    // "Mouse X" / "Mouse Y" per pixel of movement in a frame.
    static constexpr float kMouseAxisPerPixel = 0.1f;

    // --- reading (state of the current frame) ---
    static int touchCount();
    // The index-th touch of this frame, in the order the fingers went down;
    // out of range gives a default touch and a log line.
    static Touch GetTouch(int index);

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();  // z is always 0
    static Vector2 mouseScrollDelta();

    // "Mouse X" and "Mouse Y": mouse movement this frame. Unknown names read 0.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName) { return GetAxis(axisName); }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();      // a key or mouse button is held
    static bool anyKeyDown();  // a key or mouse button went down this frame

    // Device acceleration in g: lying flat reads (0, 0, -1); tilting right
    // raises x. Desktops without a sensor keep the flat reading.
    static Vector3 acceleration();

    // --- feeding (platform and tests) ---
    static void FeedKeyDown(KeyCode key);
    static void FeedKeyUp(KeyCode key);
    static void FeedMouseMove(Vector2 position);
    static void FeedMouseButton(int button, bool down);
    static void FeedMouseScroll(Vector2 delta);
    static void FeedTouchBegin(int32_t fingerId, Vector2 position);
    static void FeedTouchMove(int32_t fingerId, Vector2 position);
    static void FeedTouchEnd(int32_t fingerId, Vector2 position);
    static void FeedTouchCancel(int32_t fingerId);
    static void FeedTilt(Vector3 acceleration);

    // Called by the engine once a frame at the input phase: what went down
    // last frame is now held, ended touches are gone, deltas start at zero,
    // then the events fed since are applied.
    static void NewFrame();
    // Forgets every held key, button, touch and queued event (a fresh engine).
    static void Reset();
};

}  // namespace eng
