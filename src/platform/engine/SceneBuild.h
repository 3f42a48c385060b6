#pragma once
// A scene builder that spreads its work over frames: it co_yields its progress
// (0..1) after each part, and the loader runs one part a frame.
#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

class SceneBuild {
public:
    struct promise_type {
        float progress = 0.0f;
        SceneBuild get_return_object() { return SceneBuild(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(float p) noexcept {
            progress = p;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    SceneBuild() = default;
    explicit SceneBuild(Handle h) : h_(h) {}
    SceneBuild(SceneBuild&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    SceneBuild& operator=(SceneBuild&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~SceneBuild() {
        if (h_) h_.destroy();
    }

    // Runs the next part; false once the builder has finished.
    bool Step() {
        if (!h_ || h_.done()) return false;
        h_.resume();
        return !h_.done();
    }
    float progress() const { return h_ ? h_.promise().progress : 1.0f; }

private:
    Handle h_;
};

}  // namespace eng
