/*
 * Turns raw input events into one steady state per frame. The Feed functions only append to a
 * pending queue; NewFrame clears the last frame's edges and deltas, drops finished touches and
 * replays the queue through Apply, and the getters read the result. A key, button or finger begins
 * or ends at most once per frame, so an event that comes too early is deferred and stays ahead of
 * anything fed later. All of this lives in the single State returned by S().
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace eng {

namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

// The four touch kinds must stay next to each other, because NewFrame recognises them by the range
// TouchBegin to TouchCancel.
enum class Kind : uint8_t {
    KeyDown,
    KeyUp,
    MouseMove,
    MouseButton,
    Scroll,
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchCancel,
    Tilt
};

// v holds a position, a scroll amount or an acceleration, depending on kind. down is read only for
// mouse buttons, since keys have separate kinds for press and release.
struct Fed {
    Kind kind;
    int32_t id = 0;  // key, button or finger
    bool down = false;
    Vector3 v{0.0f};
};

struct State {
    // held lasts across frames, while down and up are true only in the frame of the transition.
    // changed marks a key that has already made its transition this frame, so its next event must
    // wait.
    std::array<bool, kKeys> held{}, down{}, up{}, changed{};
    std::array<bool, Input::kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{}, mouseChanged{};
    Vector2 mousePos{0.0f}, mouseDelta{0.0f}, scroll{0.0f};
    // False until the first mouse move, which has no earlier position to be measured against.
    bool mouseKnown = false;
    std::array<Touch, Input::kMaxTouches> touches{};
    int touchCount = 0;
    // Fingers that began or ended this frame: their later events wait a frame,
    // so a tap fed between two frames is still seen as began, then ended.
    std::array<int32_t, Input::kMaxTouches * 2> settled{};
    int settledCount = 0;
    Vector3 acceleration{0.0f, 0.0f, -1.0f};
    // Feeds append to pending. deferred collects the events that must wait while NewFrame walks
    // pending, then the two are swapped.
    std::vector<Fed> pending, deferred;
    std::vector<std::string> unknownAxes;
};

State& S() {
    static State s;
    return s;
}

bool ValidKey(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
bool ValidButton(int b) { return b >= 0 && b < Input::kMouseButtons; }

Touch* FindTouch(State& s, int32_t finger) {
    for (int i = 0; i < s.touchCount; ++i)
        if (s.touches[static_cast<size_t>(i)].fingerId == finger) return &s.touches[static_cast<size_t>(i)];
    return nullptr;
}

bool Settled(const State& s, int32_t finger) {
    return std::find(s.settled.begin(), s.settled.begin() + s.settledCount, finger) != s.settled.begin() + s.settledCount;
}

void Settle(State& s, int32_t finger) {
    if (!Settled(s, finger) && s.settledCount < static_cast<int>(s.settled.size()))
        s.settled[static_cast<size_t>(s.settledCount++)] = finger;
}

// Adds to the delta instead of replacing it, so several moves in one frame sum up: x going 10, 14,
// 20 gives a delta of 10.
void MoveTouch(Touch& t, Vector2 to) {
    t.deltaPosition += to - t.position;
    t.position = to;
}

// Applies one event, or returns false when it must wait for the next frame.
bool Apply(State& s, const Fed& e) {
    switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: {
        const size_t k = static_cast<size_t>(e.id);
        // A key pressed and released between two frames shows down in the first; its release finds
        // changed set, waits, and shows up in the next. Without this both edges would fall in one
        // frame and held would never read true.
        if (s.changed[k]) return false;
        const bool down = e.kind == Kind::KeyDown;
        if (s.held[k] == down) return true;  // key repeat, or a release we never saw pressed
        s.held[k] = down;
        (down ? s.down : s.up)[k] = true;
        s.changed[k] = true;
        return true;
    }
    case Kind::MouseButton: {
        const size_t b = static_cast<size_t>(e.id);
        if (s.mouseChanged[b]) return false;
        if (s.mouseHeld[b] == e.down) return true;
        s.mouseHeld[b] = e.down;
        (e.down ? s.mouseDown : s.mouseUp)[b] = true;
        s.mouseChanged[b] = true;
        return true;
    }
    case Kind::MouseMove: {
        const Vector2 to(e.v.x, e.v.y);
        // Without the check, a first report at (400, 300) would read as a jump of that size from
        // the initial (0, 0).
        if (s.mouseKnown) s.mouseDelta += to - s.mousePos;
        s.mousePos = to;
        s.mouseKnown = true;
        return true;
    }
    case Kind::Scroll:
        s.scroll += Vector2(e.v.x, e.v.y);
        return true;
    case Kind::Tilt:
        s.acceleration = e.v;
        return true;
    default:
        break;
    }
    // Touches.
    if (Settled(s, e.id)) return false;
    const Vector2 at(e.v.x, e.v.y);
    Touch* t = FindTouch(s, e.id);
    switch (e.kind) {
    case Kind::TouchBegin:
        if (t) {
            MoveTouch(*t, at);  // a finger already down: its begin is only a move
            if (t->phase == TouchPhase::Stationary && t->deltaPosition != Vector2(0.0f)) t->phase = TouchPhase::Moved;
            return true;
        }
        // The event counts as handled, so it is not retried. Later moves and the end of this
        // finger find no touch and are dropped too.
        if (s.touchCount >= Input::kMaxTouches) {
            Log("touch ignored: more than " + std::to_string(Input::kMaxTouches) + " fingers down");
            return true;
        }
        s.touches[static_cast<size_t>(s.touchCount++)] = Touch{e.id, at, Vector2(0.0f), TouchPhase::Began};
        // Holds back this finger's further events, so the touch reads as Began with a zero delta
        // for one whole frame.
        Settle(s, e.id);
        return true;
    case Kind::TouchMove:
        if (!t) return true;
        MoveTouch(*t, at);
        // A move to the same spot leaves the touch Stationary.
        if (t->deltaPosition != Vector2(0.0f)) t->phase = TouchPhase::Moved;
        return true;
    case Kind::TouchEnd:
    case Kind::TouchCancel:
        if (!t) return true;
        // A cancel is fed without a position, so moving the touch there would throw it to (0, 0).
        if (e.kind == Kind::TouchEnd) MoveTouch(*t, at);
        // The touch keeps its slot for the rest of this frame so that game code can see the final
        // phase; the next NewFrame removes it.
        t->phase = e.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
        // If the same finger goes down again at once, its begin waits until the old touch is gone
        // and then makes a new one.
        Settle(s, e.id);
        return true;
    default:
        return true;
    }
}

void Queue(const Fed& e) { S().pending.push_back(e); }

}  // namespace

int Input::touchCount() { return S().touchCount; }

Touch Input::GetTouch(int index) {
    const State& s = S();
    if (index < 0 || index >= s.touchCount) {
        Log("GetTouch: no touch at index " + std::to_string(index) + " (" + std::to_string(s.touchCount) +
            " down); it reads as an empty touch");
        return Touch{};
    }
    return s.touches[static_cast<size_t>(index)];
}

// The range check comes first and short-circuits the array access, so an unknown button simply
// reads false.
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().mouseHeld[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().mouseDown[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().mouseUp[static_cast<size_t>(b)]; }
Vector3 Input::mousePosition() { return Vector3(S().mousePos, 0.0f); }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

float Input::GetAxis(std::string_view name) {
    State& s = S();
    if (name == "Mouse X") return s.mouseDelta.x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return s.mouseDelta.y * kMouseAxisPerPixel;
    if (name == "Mouse ScrollWheel") return s.scroll.y * kMouseAxisPerPixel;
    // Remembering the name keeps a per-frame query from filling the log. Reset forgets the names,
    // so each can be reported once more.
    if (std::find(s.unknownAxes.begin(), s.unknownAxes.end(), name) == s.unknownAxes.end()) {
        s.unknownAxes.emplace_back(name);
        Log("unknown input axis " + std::string(name) + "; it reads 0 (said once per axis)");
    }
    return 0.0f;
}

bool Input::GetKey(KeyCode k) { return ValidKey(k) && S().held[static_cast<size_t>(k)]; }
bool Input::GetKeyDown(KeyCode k) { return ValidKey(k) && S().down[static_cast<size_t>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return ValidKey(k) && S().up[static_cast<size_t>(k)]; }

bool Input::anyKey() {
    const State& s = S();
    auto on = [](bool b) { return b; };
    return std::any_of(s.held.begin(), s.held.end(), on) || std::any_of(s.mouseHeld.begin(), s.mouseHeld.end(), on);
}

bool Input::anyKeyDown() {
    const State& s = S();
    auto on = [](bool b) { return b; };
    return std::any_of(s.down.begin(), s.down.end(), on) || std::any_of(s.mouseDown.begin(), s.mouseDown.end(), on);
}

Vector3 Input::acceleration() { return S().acceleration; }

void Input::FeedKeyDown(KeyCode k) {
    // Invalid keys are dropped here, before queueing, because Apply uses the id as an array index
    // without checking it again.
    if (ValidKey(k)) Queue({Kind::KeyDown, static_cast<int32_t>(k)});
}
void Input::FeedKeyUp(KeyCode k) {
    if (ValidKey(k)) Queue({Kind::KeyUp, static_cast<int32_t>(k)});
}
void Input::FeedMouseMove(Vector2 p) { Queue({Kind::MouseMove, 0, false, Vector3(p, 0.0f)}); }
void Input::FeedMouseButton(int b, bool down) {
    if (ValidButton(b)) Queue({Kind::MouseButton, b, down});
}
void Input::FeedMouseScroll(Vector2 d) { Queue({Kind::Scroll, 0, false, Vector3(d, 0.0f)}); }
void Input::FeedTouchBegin(int32_t f, Vector2 p) { Queue({Kind::TouchBegin, f, false, Vector3(p, 0.0f)}); }
void Input::FeedTouchMove(int32_t f, Vector2 p) { Queue({Kind::TouchMove, f, false, Vector3(p, 0.0f)}); }
void Input::FeedTouchEnd(int32_t f, Vector2 p) { Queue({Kind::TouchEnd, f, false, Vector3(p, 0.0f)}); }
void Input::FeedTouchCancel(int32_t f) { Queue({Kind::TouchCancel, f}); }
void Input::FeedTilt(Vector3 a) { Queue({Kind::Tilt, 0, false, a}); }

// Clearing must come before the replay, or the new edges would be wiped. What is held, the mouse
// position and the acceleration carry over.
void Input::NewFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.changed.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.mouseChanged.fill(false);
    s.mouseDelta = Vector2(0.0f);
    s.scroll = Vector2(0.0f);
    s.settledCount = 0;

    // Closes the gaps in place and keeps the order. If the second of three touches ended, the
    // third moves from index 2 to 1, so an index does not identify a finger across frames;
    // fingerId does.
    int kept = 0;
    for (int i = 0; i < s.touchCount; ++i) {
        Touch t = s.touches[static_cast<size_t>(i)];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
        s.touches[static_cast<size_t>(kept++)] = t;
    }
    s.touchCount = kept;

    s.deferred.clear();
    for (const Fed& e : s.pending) {
        // Once one event of a key or finger waits, the rest of its events wait behind it.
        if (!Apply(s, e)) {
            s.deferred.push_back(e);
            if (e.kind >= Kind::TouchBegin && e.kind <= Kind::TouchCancel) Settle(s, e.id);
        }
    }
    // The waiting events become the head of the next queue in their original order, and later
    // feeds line up behind them.
    s.pending.swap(s.deferred);
}

void Input::Reset() {
    State& s = S();
    // The two vectors are moved out and put back empty so that their allocated storage survives
    // the reset of everything else.
    std::vector<Fed> pending = std::move(s.pending), deferred = std::move(s.deferred);
    s = State{};
    pending.clear();
    deferred.clear();
    s.pending = std::move(pending);
    s.deferred = std::move(deferred);
}

}  // namespace eng
