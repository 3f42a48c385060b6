#pragma once
// What a ray or a box cast met.
#include "platform/engine/Math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    Vector3 point{0.0f};             // world space
    Vector3 normal{0.0f};            // world space, facing the caster
    float distance = 0.0f;           // from the origin along the direction
};

}  // namespace eng
