/*
 * Keeps each object's pose relative to its parent and works out world values only when they are
 * read. Setters for world values convert into the parent's space and end in the local setters,
 * which store the value and mark the whole subtree stale. A world read then climbs to the nearest
 * ancestor whose cache is still good and multiplies back down. Parent and child hold pointers to
 * each other, so relinking has to change both sides.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace eng {

namespace {
// Metres; a target closer than this gives no direction to look in.
constexpr float kMinLookDistance = 1e-6f;
}  // namespace

// Visits the whole subtree even where it is already stale, because version_ must grow on every
// move and each tagged descendant needs its own call.
void Transform::MarkDirty() {
    ++version_;
    if (watchTag >= 0 && onWatchedMove) onWatchedMove(*this);
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                        glm::scale(Matrix4(1.0f), localScale_);
        if (parent_) {
            world_ = parent_->localToWorldMatrix() * local;
            // Rotation is composed apart from the matrix, whose columns also carry scale;
            // normalizing stops rounding error from building up down the chain.
            worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
    // Called only to refresh worldRotation_, which shares the matrix's dirty flag.
    localToWorldMatrix();
    return worldRotation_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

// Measures the matrix columns, so signs are lost: a root scaled (-2, 1, 1) reads as (2, 1, 1).
Vector3 Transform::lossyScale() const {
    const Matrix4& m = localToWorldMatrix();
    return {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.0f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1.0f));
}

// With w = 0 the translation drops out, while rotation and scale still apply.
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0.0f)); }

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& delta, bool local) {
    // A local move is rotated but not scaled, so a delta of length 1 covers one world unit
    // whatever the object's scale.
    SetPosition(position() + (local ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool local) {
    Quaternion r = Quat::Euler(eulerDegrees);
    if (local)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion r = Quat::AngleAxis(degrees, axis);
    // Turns the offset from the pivot: from (3, 0, 0), 180 degrees about y around (1, 0, 0) takes
    // offset (2, 0, 0) to (-2, 0, 0), ending at (-1, 0, 0).
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    if (glm::length(dir) < kMinLookDistance) return;  // looking at itself: keep the rotation
    SetRotation(Quat::LookRotation(dir, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Clears only the parent's side of the link; the caller must reset or replace the child's parent_.
void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;  // would make a loop
    // Read before relinking, since a stale cache would otherwise be recomputed under the new
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) parent_->DetachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            Vector3 ps = parent_->lossyScale();
            // World scale 6 under a parent scale of 2 gives 3 locally; a zero parent axis gives 0
            // instead of a division by zero.
            localScale_ = {ps.x ? worldScale.x / ps.x : 0.f, ps.y ? worldScale.y / ps.y : 0.f,
                           ps.z ? worldScale.z / ps.z : 0.f};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    MarkDirty();
    // Comes last, so the owner sees the new links and pose.
    owner_->OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// The part before a slash must name a direct child, but the last name may lie at any depth: "a/b"
// finds b anywhere below a child a. Direct children are tried before deeper ones, and siblings
// sharing a name are tried in turn until one leads to a match.
Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->name != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
    if (slash == std::string_view::npos) {
        for (Transform* c : children_)
            if (Transform* t = c->Find(path)) return t;
    }
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    // The index applies to the list without this transform: moving A to 1 in A, B, C gives B, A,
    // C, and anything above 2 puts it last.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

}  // namespace eng
