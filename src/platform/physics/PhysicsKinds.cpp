// The physics components a map can build, with the fields it may set. A
// mesh collider's triangles come from code, not data, for now.
#include "platform/physics/PhysicsKinds.h"

#include "platform/engine/ComponentKinds.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

namespace eng {

// Ties the names used in map data to component types and their members. The strings are what the
// data refers to, so renaming one breaks maps that use it, while a member can be renamed freely if
// its string stays.
void RegisterPhysicsKinds() {
    ComponentKinds::Register<BoxCollider>("BoxCollider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    ComponentKinds::Register<SphereCollider>("SphereCollider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
    // As with the other shapes, isTrigger is the member inherited from Collider, so it is named
    // through the base class.
    ComponentKinds::Register<CapsuleCollider>("CapsuleCollider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    // Without a SetMesh call from code the mesh has no vertices, and MakeShape gives it an empty
    // shape that collides with nothing.
    ComponentKinds::Register<MeshCollider>("MeshCollider").Field("isTrigger", &Collider::isTrigger);
    // The fields are values to set, while WakeUp and Sleep are registered as operations because
    // they are methods to call.
    ComponentKinds::Register<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints)
        .Field("centerOfMass", &Rigidbody::centerOfMass)
        .Operation("WakeUp", &Rigidbody::WakeUp)
        .Operation("Sleep", &Rigidbody::Sleep);
    // Spring and damper sit inside the suspensionSpring struct, where a plain member pointer of
    // WheelCollider cannot reach, so each goes through a getter and a setter. Each setter writes
    // its own number and leaves the other alone.
    ComponentKinds::Register<WheelCollider>("WheelCollider")
        .Field("center", &WheelCollider::center)
        .Field("radius", &WheelCollider::radius)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Property<float>(
            "suspensionSpring.spring", [](const WheelCollider& w) { return w.suspensionSpring.spring; },
            [](WheelCollider& w, float v) { w.suspensionSpring.spring = v; })
        .Property<float>(
            "suspensionSpring.damper", [](const WheelCollider& w) { return w.suspensionSpring.damper; },
            [](WheelCollider& w, float v) { w.suspensionSpring.damper = v; })
        .Field("friction", &WheelCollider::friction)
        .Field("motorTorque", &WheelCollider::motorTorque)
        .Field("brakeTorque", &WheelCollider::brakeTorque)
        .Field("steerAngle", &WheelCollider::steerAngle);
}

}  // namespace eng
