#pragma once
// A reference to something a scene object or component owns (a stop's action
// list, say) that reads as none once its owner is destroyed, the way eng::Ref
// does for the owner itself. Static fields that outlive a scene hold these
// instead of raw pointers into the scene.
//
// Contract: `member` lives exactly as long as `owner` (a field of it, or
// something it keeps). expired() tells a reference that was set and lost its
// owner from one that was never set.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace eng {

template <class T>
class MemberRef {
public:
    MemberRef() = default;
    MemberRef(const Object& owner, T& member) : owner_(&owner), member_(&member) {}

    T* get() const { return owner_ ? member_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Set once, and its owner has been destroyed since.
    bool expired() const { return member_ && !owner_; }
    void reset() { *this = MemberRef(); }

private:
    Ref<const Object> owner_;
    T* member_ = nullptr;
};

}  // namespace eng
