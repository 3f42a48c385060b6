#pragma once
// Position, rotation and scale of a scene object, local to its parent.
// World values are derived on demand and cached until something above changes.
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return Quat::ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return Quat::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vec::forward; }
    Vector3 right() const { return rotation() * Vec::right; }
    Vector3 up() const { return rotation() * Vec::up; }
    void SetForward(const Vector3& dir) { SetRotation(Quat::LookRotation(dir, Vec::up)); }

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    // Moves in world space, or in this transform's own frame when `local`.
    void Translate(const Vector3& delta, bool local = true);
    // Turns by Euler degrees about this transform's own axes, or the world's.
    void Rotate(const Vector3& eulerDegrees, bool local = true);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vec::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vec::up) { LookAt(target.position(), worldUp); }

    Transform* parent() const { return parent_; }
    Transform& root();
    // keepWorldPose: the object stays where it is in the world; otherwise its local
    // values are kept and it moves with the new parent.
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Finds a descendant by name; "a/b" walks a path of children.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    // Grows each time this transform or one above it moves, so others can tell.
    uint32_t version() const { return version_; }
    // A system that mirrors transforms elsewhere (physics) tags the ones it follows
    // and is called when a tagged one moves, instead of scanning them all.
    int32_t watchTag = -1;
    static inline void (*onWatchedMove)(Transform&) = nullptr;

private:
    friend class GameObject;
    friend class Engine;
    friend class Teardown;
    void MarkDirty();
    void DetachChild(Transform* child);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1.0f};
    mutable Matrix4 world_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    uint32_t version_ = 0;
};

}  // namespace eng
