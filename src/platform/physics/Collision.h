#pragma once
// What a component hears when its collider starts touching a solid one.
#include "platform/engine/Math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    Rigidbody* rigidbody = nullptr;    // its body, if any
    Vector3 point{0.0f};               // a contact point, world space
    Vector3 normal{0.0f};              // pointing from the other collider towards this one
    Vector3 relativeVelocity{0.0f};    // other's velocity minus this one's at the point, just before the touch
    float relativeSpeed = 0.0f;        // length of relativeVelocity, m/s
};

}  // namespace eng
