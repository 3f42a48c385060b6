#include "platform/vehicle/BusRig.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/CarController.h"

namespace eng {

namespace {

constexpr float kMountHeight = 0.9f;  // suspension mounts above the object's origin
constexpr float kShellClearance = 0.6f;  // the body shell's underside above the road, metres

void AddWheel(GameObject& bus, const char* name, float x, float z) {
    GameObject& o = GameObject::Create(name, &bus.transform());
    o.transform().SetLocalPosition({x, kMountHeight, z});
    WheelCollider* w = &o.AddComponent<WheelCollider>();
    w->radius = BusRig::kWheelRadius;
    w->suspensionDistance = 0.3f;
    // About 0.13 m of compression under the bus's weight, lightly damped.
    w->suspensionSpring.spring = 200000.0f;
    w->suspensionSpring.damper = 16000.0f;
    w->friction = 1.2f;
}

}  // namespace

CarController& BusRig::Build(std::string_view name, const Vector3& position, const Quaternion& rotation,
                             Transform* parent) {
    GameObject& bus = GameObject::Create(std::string(name), parent);
    bus.transform().SetPosition(position);
    bus.transform().SetRotation(rotation);

    BoxCollider* shell = &bus.AddComponent<BoxCollider>();
    shell->center = {0.0f, (kShellClearance + kHeight) * 0.5f, 0.0f};
    shell->size = {kWidth, kHeight - kShellClearance, kLength};

    Rigidbody* body = &bus.AddComponent<Rigidbody>();
    body->mass = kMass;
    // Low, as the engine, axles and tanks put it: keeps the tall body upright in turns.
    body->centerOfMass = {0.0f, 0.8f, -0.3f};
    body->angularDrag = 0.3f;

    AddWheel(bus, "WheelFL", -kTrack * 0.5f, kFrontAxle);
    AddWheel(bus, "WheelFR", kTrack * 0.5f, kFrontAxle);
    AddWheel(bus, "WheelRL", -kTrack * 0.5f, kRearAxle);
    AddWheel(bus, "WheelRR", kTrack * 0.5f, kRearAxle);

    return bus.AddComponent<CarController>();
}

}  // namespace eng
