/*
 * Pairs a raw pointer with a counted hold on the target's liveness handle. Construction and
 * copying add a hold, destruction drops it, and moving passes it on. Reads go through get(), which
 * asks the handle before giving out the pointer. The hold keeps the handle alive, not the object.
 */
#pragma once
// A reference to a scene object or component that reads as none once its
// target is destroyed. Single-threaded, like the rest of the engine.
#include <cstddef>
#include <type_traits>

#include "platform/engine/Object.h"

namespace eng {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? static_cast<const Object*>(target)->life() : nullptr) {
        Object::Retain(life_);
    }
    Ref(T& target) : Ref(&target) {}
    // Goes through get(), so converting a reference whose target is gone yields an empty one,
    // while a same-type copy keeps the old handle.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_) { Object::Retain(life_); }
    Ref(Ref&& o) noexcept : ptr_(o.ptr_), life_(o.life_) {
        o.ptr_ = nullptr;
        o.life_ = nullptr;
    }
    Ref& operator=(const Ref& o) {
        if (this != &o) {
            Object::Retain(o.life_);
            Object::Release(life_);
            ptr_ = o.ptr_;
            life_ = o.life_;
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            Object::Release(life_);
            ptr_ = o.ptr_;
            life_ = o.life_;
            o.ptr_ = nullptr;
            o.life_ = nullptr;
        }
        return *this;
    }
    ~Ref() { Object::Release(life_); }

    // Tests the handle because ptr_ itself is not cleared when the target dies.
    T* get() const { return life_ && life_->target ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    // Needs a live target: get() gives null otherwise, so test the reference first.
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    // Two references whose different targets are both gone compare equal, since both read as null.
    template <class U>
    bool operator==(const Ref<U>& other) const { return get() == other.get(); }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    LifeHandle* life_ = nullptr;
};

}  // namespace eng
