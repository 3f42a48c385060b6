#pragma once
// Timed routines as C++20 coroutines. A component starts a function returning
// eng::Routine; inside it, co_await Wait(s), WaitRealtime(s), WaitUntil(pred),
// NextFrame(), EndOfFrame() or another Routine (which runs to its end first).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

struct RoutineRecord;
using RoutineId = uint32_t;  // 0 names no routine

class Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Awaiting a routine inside another runs it to its end, then goes on.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

enum class WaitKind : uint8_t { None, GameTime, Realtime, Until, NextFrame, EndOfFrame };

struct RoutineWait {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Game time: slowed by the time scale.
inline RoutineWait Wait(float seconds) { return {WaitKind::GameTime, seconds, {}}; }
inline RoutineWait WaitRealtime(float seconds) { return {WaitKind::Realtime, seconds, {}}; }
// Checked once a frame after Update, from the next frame on.
inline RoutineWait WaitUntil(std::function<bool()> predicate) { return {WaitKind::Until, 0.0, std::move(predicate)}; }
inline RoutineWait WaitWhile(std::function<bool()> predicate) {
    return {WaitKind::Until, 0.0, [p = std::move(predicate)] { return !p(); }};
}
inline RoutineWait NextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
inline RoutineWait EndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }

}  // namespace eng
