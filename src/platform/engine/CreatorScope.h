#pragma once
// Which component's code is running now, so that objects it creates belong to
// its scene (not to whichever scene happens to be active). The engine opens a
// scope around every lifecycle call, routine resume, delayed call and event
// call to a component; scopes nest and restore the outer one on exit.
namespace eng {

class Component;

class CreatorScope {
public:
    explicit CreatorScope(const Component* component) : previous_(current_) { current_ = component; }
    ~CreatorScope() { current_ = previous_; }
    CreatorScope(const CreatorScope&) = delete;
    CreatorScope& operator=(const CreatorScope&) = delete;

    // The innermost component whose code runs, or none (engine or test code).
    static const Component* current() { return current_; }

private:
    const Component* previous_;
    static inline const Component* current_ = nullptr;
};

}  // namespace eng
