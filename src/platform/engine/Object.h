#pragma once
// Base of everything a scene owns (objects and components). It carries the
// liveness handle that eng::Ref reads, so references to a destroyed object
// read as none instead of dangling.
//
// The handle tells two moments apart: `ending` is set when the frame's
// destruction takes the object (before any OnDestroy of that destruction
// runs), `target` is cleared when it is gone, after every OnDestroy (when its
// memory is freed, or just before a streamed unload hands it to be freed later).
// eng::Ref reads through until the free, so a dying parent can still tell its
// children; events and action lists stop calling at `ending`.
#include <cstdint>

namespace eng {

struct LifeHandle {
    class Object* target;
    uint32_t refs;
    bool ending = false;
};

class Object {
public:
    Object() : life_(new LifeHandle{this, 1}) {}
    virtual ~Object() { Release(life_, true); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    LifeHandle* life() const { return life_; }
    // Taken by the frame's destruction (or already freed): no more calls reach it.
    bool ending() const { return life_->ending; }

    static void Retain(LifeHandle* h) {
        if (h) ++h->refs;
    }
    // Out of line: inlined, GCC 12 warns falsely about handles shared by several refs.
    static void Release(LifeHandle* h, bool ownerDying = false);
    // True while the object behind `h` may still be called.
    static bool Callable(const LifeHandle* h) { return h && h->target && !h->ending; }

private:
    friend class Teardown;
    void MarkEnding() { life_->ending = true; }
    // Gone before its memory is freed (a streamed unload frees it later).
    void MarkGone() { life_->target = nullptr; }

    LifeHandle* life_;
};

// Watches an object's liveness without pointing at it; empty watches nothing
// and stays callable (for subscribers that are not scene objects).
class LifeWatch {
public:
    LifeWatch() = default;
    explicit LifeWatch(const Object* target) : h_(target ? target->life() : nullptr) { Object::Retain(h_); }
    LifeWatch(const LifeWatch& o) : h_(o.h_) { Object::Retain(h_); }
    LifeWatch(LifeWatch&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    LifeWatch& operator=(LifeWatch o) noexcept {
        LifeHandle* old = h_;
        h_ = o.h_;
        o.h_ = old;
        return *this;
    }
    ~LifeWatch() { Object::Release(h_); }

    bool callable() const { return !h_ || Object::Callable(h_); }

private:
    LifeHandle* h_ = nullptr;
};

}  // namespace eng
