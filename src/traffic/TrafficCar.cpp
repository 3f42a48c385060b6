#include "traffic/TrafficCar.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "traffic/AIWheelDrive.h"
#include "traffic/TrafficLayers.h"
#include "traffic/Waypoint.h"
#include "util/ObjectPool.h"

namespace game {

namespace {

using eng::Vector3;
using models::TrafficKind;

struct Rig {
    float mass;            // kg
    DriveType driveType;
    float maxSpeed;        // km/h: below the city's 40 km/h, for room to stop at junctions
};

Rig RigOf(TrafficKind kind) {
    switch (kind) {
        case TrafficKind::CityCar: return {1000.0f, DriveType::FrontWheelDrive, 34.0f};
        case TrafficKind::Taxi: return {1250.0f, DriveType::FrontWheelDrive, 36.0f};
        case TrafficKind::Mpv: return {1400.0f, DriveType::RearWheelDrive, 32.0f};
        case TrafficKind::Pickup: return {1500.0f, DriveType::RearWheelDrive, 30.0f};
        case TrafficKind::Angkot: return {1300.0f, DriveType::RearWheelDrive, 28.0f};
        case TrafficKind::Truck: return {6000.0f, DriveType::RearWheelDrive, 24.0f};
        case TrafficKind::CityBus: return {9000.0f, DriveType::RearWheelDrive, 24.0f};
    }
    return {1200.0f, DriveType::RearWheelDrive, 28.0f};
}

constexpr float kSuspensionTravel = 0.2f;   // metres
constexpr float kSpringPerKg = 120.0f;      // N/m per kg of car on each wheel: g / 120, about 8 cm of compression
constexpr float kDamperPerKg = 16.0f;       // N·s/m per kg on each wheel: about 0.7 of critical
constexpr float kRestCompression = 0.08f;   // metres the springs give under the car's weight
constexpr float kCentreOfMassHeight = 0.4f; // metres above the road: low, as engine and floor put it, so turns never tip it
constexpr float kTorquePerKgMetre = 1.0f;   // motor N·m per kg and metre of wheel radius: about 2 m/s² on two wheels
constexpr float kSensorHeight = 1.0f;       // metres above the road: meets car bodies and the bus's shell
constexpr float kSensorAhead = 0.15f;       // metres beyond the bumper, outside the car's own box
constexpr float kLongRay = 12.0f;           // metres straight ahead: a stop from 36 km/h takes about 6
constexpr float kMediumRay = 3.0f;          // metres at ±25°: an oncoming car in a 4.5 m alley stays out of it
constexpr float kShortRay = 2.0f;           // metres at ±80° (the avoiding layout)
constexpr float kTurnSpeed = 5.0f;          // per second
constexpr float kDropHeight = 0.1f;         // metres above a lane point a placed car starts, to settle onto its wheels

const char* const kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
const char* const kTyreNames[4] = {"TyreFL", "TyreFR", "TyreRL", "TyreRR"};

}  // namespace

AIWheelDrive& TrafficCar::Build(eng::GameObject& root, TrafficKind kind, int variant) {
    const models::VehicleShape s = models::TrafficModels::Shape(kind, variant);
    const Rig rig = RigOf(kind);
    root.layer = TrafficLayers::Car();
    models::TrafficModels::Get(kind, variant).InstantiateInto(root);

    auto& shell = root.AddComponent<eng::BoxCollider>();
    shell.center = {0.0f, (s.bodyBottom + s.roofHeight) * 0.5f, 0.0f};
    shell.size = {s.width, s.roofHeight - s.bodyBottom, s.length};

    auto& body = root.AddComponent<eng::Rigidbody>();
    body.mass = rig.mass;
    body.centerOfMass = {0.0f, kCentreOfMassHeight, 0.0f};
    body.angularDrag = 0.3f;

    auto& drive = root.AddComponent<AIWheelDrive>();
    const float perWheel = rig.mass * 0.25f;
    for (int i = 0; i < 4; ++i) {
        const Vector3 at = models::VehicleKit::WheelPosition(s, i);
        eng::GameObject& mount = eng::GameObject::Create(std::string(kWheelNames[i]) + "Collider", &root.transform());
        mount.transform().SetLocalPosition({at.x, at.y + kSuspensionTravel - kRestCompression, at.z});
        auto& w = mount.AddComponent<eng::WheelCollider>();
        w.radius = s.wheelRadius;
        w.suspensionDistance = kSuspensionTravel;
        w.suspensionSpring.spring = kSpringPerKg * perWheel;
        w.suspensionSpring.damper = kDamperPerKg * perWheel;

        // The tyre turns on a pivot of its own, so the left ones keep their
        // half turn (rims out) when the driver sets the pivot to the wheel's pose.
        eng::GameObject& pivot = eng::GameObject::Create(kWheelNames[i], &root.transform());
        pivot.transform().SetLocalPosition(at);
        if (eng::Transform* tyre = root.transform().Find(kTyreNames[i])) tyre->SetParent(&pivot.transform(), true);
        (i < 2 ? drive.frontWheels : drive.rearWheels).emplace_back(pivot);
    }

    eng::GameObject& sensor = eng::GameObject::Create("Sensor", &root.transform());
    sensor.transform().SetLocalPosition({0.0f, kSensorHeight, s.length * 0.5f + kSensorAhead});
    drive.sensor = sensor;
    drive.obstacleLayer = TrafficLayers::ObstacleMask();
    drive.driveType = rig.driveType;
    drive.maxTorque = rig.mass * s.wheelRadius * kTorquePerKgMetre;
    drive.maxSpeed = rig.maxSpeed;
    drive.longRayLength = kLongRay;
    drive.mediumRayLength = kMediumRay;
    drive.shortRayLength = kShortRay;
    drive.turnSpeed = kTurnSpeed;
    return drive;
}

const eng::Prefab<AIWheelDrive>& TrafficCar::Template(TrafficKind kind, int variant) {
    static std::map<std::pair<int, int>, std::unique_ptr<eng::Prefab<AIWheelDrive>>> made;
    variant = std::clamp(variant, 0, models::TrafficModels::Variants(kind) - 1);
    auto& slot = made[{int(kind), variant}];
    if (!slot) {
        const std::string name = std::string("Traffic ") + models::TrafficModels::Name(kind) + " " + std::to_string(variant);
        slot = std::make_unique<eng::Prefab<AIWheelDrive>>(
            name, [kind, variant](eng::GameObject& root) -> AIWheelDrive& { return Build(root, kind, variant); });
    }
    return *slot;
}

const std::vector<const eng::Prefab<AIWheelDrive>*>& TrafficCar::Templates() {
    static const std::vector<const eng::Prefab<AIWheelDrive>*> all = [] {
        std::vector<const eng::Prefab<AIWheelDrive>*> list;
        for (TrafficKind kind : kCarKinds)
            for (int v = 0; v < models::TrafficModels::Variants(kind); ++v) list.push_back(&Template(kind, v));
        return list;
    }();
    return all;
}

namespace {

void SetOn(AIWheelDrive& car, const Waypoint& at, Waypoint& next) {
    car.transform().SetPosition(at.transform().position() + Vector3(0.0f, kDropHeight, 0.0f));
    Vector3 ahead = next.transform().position();
    ahead.y = car.transform().position().y;
    car.transform().LookAt(ahead);
    car.waypoint = &next;
}

}  // namespace

AIWheelDrive* TrafficCar::Place(const eng::Prefab<AIWheelDrive>& prefab, Waypoint& at) {
    Waypoint* next = at.Next();
    if (!next) return nullptr;
    ObjectPool::CreatePool(prefab);
    AIWheelDrive& car = ObjectPool::Spawn(prefab, at.transform().position());
    SetOn(car, at, *next);
    return &car;
}

bool TrafficCar::MoveTo(AIWheelDrive& car, Waypoint& at) {
    Waypoint* next = at.Next();
    if (!next) return false;
    SetOn(car, at, *next);
    if (auto* body = car.GetComponent<eng::Rigidbody>()) {
        body->SetVelocity(eng::Vec::zero);
        body->SetAngularVelocity(eng::Vec::zero);
    }
    car.standingTime = 0.0f;
    return true;
}

}  // namespace game
