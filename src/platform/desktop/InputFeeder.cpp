/*
 * Turns SDL events into engine input along two paths. Keys and gamepad controls are first reduced
 * to real changes by the held lists, then translated by the map, then counted per game key in
 * Hold. A pointer press is offered to the widgets and its owner noted in captures_, so later moves
 * and the release follow that owner. ReleaseAll unwinds both paths. The screen size must be
 * current before pointer calls, because Upright flips y with it.
 */
#include "platform/desktop/InputFeeder.h"

#include <SDL.h>

#include <algorithm>

#include "platform/desktop/PointerTarget.h"

namespace eng {

InputFeeder::InputFeeder(InputMap map) : map_(std::move(map)) {
    // Room for every key and finger at once, so pressing allocates nothing.
    keysHeld_.reserve(size_t(KeyCode::Count));
    padHeld_.reserve(32);
    // One more than the touches, for the mouse pointer.
    captures_.reserve(size_t(Input::kMaxTouches) + 1);
}

// Counts the sources holding a game key and feeds only the first press and the last release. With
// W and UpArrow both bound to W: W down makes 1 and feeds down, UpArrow down makes 2, W up makes
// 1, UpArrow up makes 0 and feeds up. A release at zero is ignored, so the count never goes
// negative.
void InputFeeder::Hold(KeyCode gameKey, bool down) {
    int& n = holders_[size_t(gameKey)];
    // Two bindings of one action: the game key is up only when both are released.
    if (down) {
        if (n++ == 0) Input::FeedKeyDown(gameKey);
    } else if (n > 0) {
        if (--n == 0) Input::FeedKeyUp(gameKey);
    }
}

void InputFeeder::Key(KeyCode pressed, bool down) {
    // An unbound key stands for itself, so Count would index one past the end of holders_.
    if (pressed == KeyCode::None || pressed == KeyCode::Count) return;
    auto it = std::find(keysHeld_.begin(), keysHeld_.end(), pressed);
    // Drops a press of a held key and a release of one not held. Without this, a repeated press
    // would raise the count in Hold twice and one release would leave the game key down.
    if (down == (it != keysHeld_.end())) return;
    if (down)
        keysHeld_.push_back(pressed);
    else
        keysHeld_.erase(it);
    // No method changes map_, so a release reaches the same game keys as its press did.
    map_.ForEachGameKey(pressed, [&](KeyCode k) { Hold(k, down); });
}

// Works as Key does, except that a control without a binding reaches no game key; it is still
// listed as held.
void InputFeeder::PadControl(const std::string& control, bool down) {
    auto it = std::find(padHeld_.begin(), padHeld_.end(), control);
    if (down == (it != padHeld_.end())) return;
    if (down)
        padHeld_.push_back(control);
    else
        padHeld_.erase(it);
    map_.ForEachGameKey(std::string_view(control), [&](KeyCode k) { Hold(k, down); });
}

void InputFeeder::PadButton(std::string_view control, bool down) { PadControl(std::string(control), down); }

// A trigger is one control under its plain name; a stick axis is two, and both are updated on each
// call. A jump of leftx from -0.9 to 0.5 therefore releases "leftx-" and presses "leftx+" at once,
// and 0.1 releases both. PadControl drops the updates that change nothing.
void InputFeeder::PadAxis(std::string_view axis, float value) {
    const std::string name(axis);
    if (name.find("trigger") != std::string::npos) {
        PadControl(name, value > kAxisThreshold);
        return;
    }
    PadControl(name + "-", value < -kAxisThreshold);
    PadControl(name + "+", value > kAxisThreshold);
}

bool InputFeeder::WidgetsHold(int32_t pointer) const {
    for (const auto& c : captures_)
        if (c.pointer == pointer) return c.widget;
    return false;
}

// Ends any earlier press of the same pointer first, so captures_ holds at most one entry per
// pointer. The press is noted even when the game gets it, because ReleaseAll needs to know what to
// end.
bool InputFeeder::BeginPointer(int32_t pointer, Vector2 position) {
    EndPointer(pointer);
    const bool widget = widgets_ && widgets_->PointerDown(pointer, position);
    captures_.push_back(Capture{pointer, widget});
    return widget;
}

// Forgets the press. False means the game's press or an unknown pointer, and callers pass the
// release to the game in both cases.
bool InputFeeder::EndPointer(int32_t pointer) {
    for (auto it = captures_.begin(); it != captures_.end(); ++it)
        if (it->pointer == pointer) {
            const bool widget = it->widget;
            captures_.erase(it);
            return widget;
        }
    return false;
}

void InputFeeder::MouseMove(float x, float y) {
    const Vector2 p = Upright(x, y);
    Input::FeedMouseMove(p);
    // The game is told of every mouse move, even while a widget is dragged; a touch move goes to
    // one side only.
    if (WidgetsHold(kMousePointer) && widgets_) widgets_->PointerMove(kMousePointer, p);
}

void InputFeeder::MouseButton(int button, bool down, float x, float y) {
    if (button < 0 || button >= Input::kMouseButtons) return;
    const Vector2 p = Upright(x, y);
    // Fed before the button, so the game sees the press at its own position.
    Input::FeedMouseMove(p);
    // Only the left button presses widgets; the others always belong to the game.
    if (button == 0) {
        if (down && BeginPointer(kMousePointer, p)) return;
        // A release goes to the widgets when they took the press, wherever the pointer is by now;
        // otherwise it falls through to the game.
        if (!down && EndPointer(kMousePointer)) {
            if (widgets_) widgets_->PointerUp(kMousePointer, p);
            return;
        }
    }
    Input::FeedMouseButton(button, down);
}

void InputFeeder::TouchDown(int32_t finger, float x, float y) {
    const Vector2 p = Upright(x, y);
    if (!BeginPointer(finger, p)) Input::FeedTouchBegin(finger, p);
}

void InputFeeder::TouchMove(int32_t finger, float x, float y) {
    const Vector2 p = Upright(x, y);
    if (!WidgetsHold(finger)) {
        Input::FeedTouchMove(finger, p);
        return;
    }
    if (widgets_) widgets_->PointerMove(finger, p);
}

void InputFeeder::TouchUp(int32_t finger, float x, float y) {
    const Vector2 p = Upright(x, y);
    if (EndPointer(finger)) {
        if (widgets_) widgets_->PointerUp(finger, p);
    } else {
        Input::FeedTouchEnd(finger, p);
    }
}

void InputFeeder::ReleaseAll() {
    // Loops over a copy, as Key erases from keysHeld_; the pad loop copies for the same reason.
    for (KeyCode k : std::vector<KeyCode>(keysHeld_)) Key(k, false);
    for (const auto& c : std::vector<std::string>(padHeld_)) PadControl(c, false);
    bool widgetPresses = false;
    // The game's presses end one by one, a touch as cancelled and not as lifted; the widgets'
    // presses are ended together by CancelAll.
    for (const auto& c : captures_) {
        if (c.widget) {
            widgetPresses = true;
        } else if (c.pointer == kMousePointer) {
            Input::FeedMouseButton(0, false);
        } else {
            Input::FeedTouchCancel(c.pointer);
        }
    }
    captures_.clear();
    if (widgetPresses && widgets_) widgets_->CancelAll();
}

// The three ranges rely on KeyCode listing letters, digits and function keys in SDL's order
// without gaps. Other keys become None, which Key ignores.
static KeyCode FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
    }
}

// True means the event was of an input kind, even if it was then ignored, such as a key repeat.
bool InputFeeder::Feed(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!e.key.repeat) Key(FromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        return true;
    case SDL_MOUSEMOTION:
        // SDL also reports touches as mouse events under this id; taking both would count one
        // finger twice.
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            MouseMove(float(e.motion.x) * pointScale_, float(e.motion.y) * pointScale_);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the touch itself arrives too
        // The middle button and the side buttons all become 2.
        const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, float(e.button.x) * pointScale_,
                    float(e.button.y) * pointScale_);
        return true;
    }
    case SDL_MOUSEWHEEL: Input::FeedMouseScroll(Vector2(float(e.wheel.x), float(e.wheel.y))); return true;
    case SDL_FINGERDOWN:
        // SDL gives finger positions as 0..1 of the window: 0.5 across a 1280 pixel width is 640.
        // Mouse positions are scaled by pointScale_ instead.
        TouchDown(int32_t(e.tfinger.fingerId), e.tfinger.x * float(screenWidth_), e.tfinger.y * float(screenHeight_));
        return true;
    case SDL_FINGERMOTION:
        TouchMove(int32_t(e.tfinger.fingerId), e.tfinger.x * float(screenWidth_), e.tfinger.y * float(screenHeight_));
        return true;
    case SDL_FINGERUP:
        TouchUp(int32_t(e.tfinger.fingerId), e.tfinger.x * float(screenWidth_), e.tfinger.y * float(screenHeight_));
        return true;
    // SDL sends button and axis events only for opened controllers. Here `which` is a device
    // index; on removal it is an instance id, hence the lookup there.
    case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(c);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button)))
            PadButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (const char* name = SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(e.caxis.axis)))
            PadAxis(name, float(e.caxis.value) / 32767.0f);
        return true;
    default: return false;
    }
}

}  // namespace eng
