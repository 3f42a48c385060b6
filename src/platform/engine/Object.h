#pragma once
// Base of everything a scene owns (objects and components). It carries the
// liveness handle that eng::Ref reads, so references to a destroyed object
// read as none instead of dangling.
#include <cstdint>

namespace eng {

struct LifeHandle {
    class Object* target;
    uint32_t refs;
};

class Object {
public:
    Object() : life_(new LifeHandle{this, 1}) {}
    virtual ~Object() { Release(life_, true); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    LifeHandle* life() const { return life_; }

    static void Retain(LifeHandle* h) {
        if (h) ++h->refs;
    }
    // Out of line: inlined, GCC 12 warns falsely about handles shared by several refs.
    static void Release(LifeHandle* h, bool ownerDying = false);

private:
    LifeHandle* life_;
};

}  // namespace eng
