#include "traffic/AIWheelDrive.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "traffic/TrafficLayers.h"
#include "traffic/Waypoint.h"
#include "util/ObjectPool.h"

namespace game {

namespace {

constexpr const char* kRecycleCall = "Recycling";
constexpr float kPi = 3.14159265f;
constexpr float kMinutesToKmh = 60.0f / 1000.0f;  // metres a minute to km/h

struct Ray {
    float angle;   // degrees from the nose, positive to the right
    float steer;   // avoiding layout: steering factor when this ray hits
};
// Avoiding layout: right side, left side, front right, front left (the lengths are short, short, long, long).
constexpr Ray kAvoidRays[4] = {{80.0f, -0.15f}, {-80.0f, 0.15f}, {7.0f, -0.5f}, {-7.0f, 0.5f}};
// Stopping layout: straight ahead (long), front left and front right (medium).
constexpr float kStopRayAngles[3] = {0.0f, -25.0f, 25.0f};

constexpr float kCoastingSpeed = 10.0f;     // km/h above which a sharp turn is taken without the motor
constexpr float kStandingSpeed = 1.0f;      // km/h below which the car counts as standing
constexpr float kUprightLeast = 0.3f;       // the car's up axis this far above level at least, else it lies on its side
constexpr int kLongestRing = 8;             // cars a gridlock ring is followed round at most

constexpr float kStandingBusSpeed = 0.5f;   // m/s
constexpr float kSameWayLeast = 0.5f;       // cosine of the largest angle between two headings that go the same way

AIWheelDrive* CarOf(const eng::RaycastHit& h) {
    return h.rigidbody ? h.rigidbody->GetComponent<AIWheelDrive>() : nullptr;
}

bool IsStandingBusAcross(const eng::RaycastHit& h, const eng::Transform& car) {
    if (!h.rigidbody || h.rigidbody->gameObject().layer != TrafficLayers::Player()) return false;
    const eng::Transform& bus = h.rigidbody->transform();
    return h.rigidbody->speed() < kStandingBusSpeed && glm::dot(bus.forward(), car.forward()) < kSameWayLeast;
}

}  // namespace

float AIWheelDrive::ArriveDistance() const { return avoiding ? arriveDistance * kAvoidingArriveScale : arriveDistance; }

void AIWheelDrive::SetWaypoint(Waypoint* wp) { waypoint = wp; }

void AIWheelDrive::StartRecycle(float d) {
    CancelInvoke(kRecycleCall);
    recycling = true;
    // A callable holding only `this` fits in std::function's own storage: no allocation.
    Invoke(kRecycleCall, d, [this] { Recycling(); });
}

void AIWheelDrive::CancelRecycle() {
    recycling = false;
    CancelInvoke(kRecycleCall);
}

void AIWheelDrive::Recycling() {
    CancelRecycle();
    OnRecycled.Invoke(*this);
    ObjectPool::Recycle(*this);
}

void AIWheelDrive::Start() {
    wheels.clear();
    for (eng::WheelCollider* w : GetComponentsInChildren<eng::WheelCollider>(true)) wheels.emplace_back(w);
}

void AIWheelDrive::OnEnable() {
    standingTime = 0.0f;
    blockedBy_.reset();
}

// Delayed calls outlive deactivation: a car parked by someone else (the
// manager's recycle of every car) must not recycle itself again from the pool.
void AIWheelDrive::OnDisable() { CancelRecycle(); }

void AIWheelDrive::Update() {
    const float dt = eng::Time::deltaTime;
    Sensor();
    Steering();
    WaypointCheck();
    if (!waypoint) HoldStill();
    WatchForStuck(dt);
    Drive(dt);
}

bool AIWheelDrive::Hits(float degrees, float length) {
    const eng::Transform& t = transform();
    const eng::Vector3 origin = sensor ? sensor->transform().position() : t.position();
    const eng::Vector3 direction = eng::Quat::AngleAxis(degrees, t.up()) * t.forward();
    eng::RaycastHit h;
    if (!eng::Physics::Raycast(origin, direction, h, length, obstacleLayer, true)) return false;
    if (!blockedBy_) blockedBy_ = CarOf(h);
    facingStandingBus_ = facingStandingBus_ || IsStandingBusAcross(h, t);
    return true;
}

void AIWheelDrive::Sensor() {
    avoiding = false;
    blockedBy_.reset();
    facingStandingBus_ = false;
    bool hit = false;
    if (canAvoid) {
        float steer = 0.0f;
        for (int i = 0; i < 4; ++i)
            if (Hits(kAvoidRays[i].angle, i < 2 ? shortRayLength : longRayLength)) {
                hit = true;
                steer = kAvoidRays[i].steer;
            }
        if (hit) {
            avoiding = true;
            targetSteerAngle = steer * maxAngle;  // the waypoint steering that follows replaces it when there is a waypoint
            return;
        }
    } else {
        for (int i = 0; i < 3 && !hit; ++i) hit = Hits(kStopRayAngles[i], i == 0 ? longRayLength : mediumRayLength);
        if (hit) {
            targetTorque = 0.0f;
            if (currentSpeed > 0.0f) braking = true;
            return;
        }
    }
    braking = false;
    const bool sharpTurn = currentSpeed > kCoastingSpeed && std::fabs(targetSteerAngle) > maxAngle * 0.5f;
    targetTorque = currentSpeed >= maxSpeed || sharpTurn ? 0.0f : maxTorque;
}

void AIWheelDrive::Steering() {
    if (!waypoint) return;
    const eng::Vector3 p = transform().InverseTransformPoint(waypoint->transform().position());
    const float distance = eng::Magnitude(p);
    if (distance > 0.0f) targetSteerAngle = p.x / distance * maxAngle;
}

void AIWheelDrive::WaypointCheck() {
    if (!waypoint) return;
    if (eng::Distance(transform().position(), waypoint->transform().position()) < ArriveDistance())
        waypoint = waypoint->Next();
}

// Nowhere to go: stand braked and go back to the pool after a while.
void AIWheelDrive::HoldStill() {
    targetTorque = 0.0f;
    braking = true;
    if (!recycling) StartRecycle(kDeadEndWait);
}

void AIWheelDrive::WatchForStuck(float dt) {
    if (recycling) return;
    if (transform().up().y < kUprightLeast) {
        StartRecycle(kDeadEndWait);
        return;
    }
    standingTime = std::fabs(currentSpeed) < kStandingSpeed ? standingTime + dt : 0.0f;
    if (stuckRecycleTime > 0.0f && standingTime >= stuckRecycleTime) {
        StartRecycle(kGiveUpDelay);
        return;
    }
    BreakGridlock();
}

// Follows who waits for whom; a ring of cars that have all stood long enough
// loses its first one (by address: any fixed order picks exactly one).
void AIWheelDrive::BreakGridlock() {
    if (standingTime < kGridlockWait) return;
    if (facingStandingBus_) {
        StartRecycle(kGiveUpDelay);
        return;
    }
    if (!blockedBy_) return;
    const AIWheelDrive* first = this;
    const AIWheelDrive* c = blockedBy_.get();
    for (int i = 0; i < kLongestRing; ++i) {
        if (!c || c->standingTime < kGridlockWait) return;
        if (c == this) {
            if (first == this) StartRecycle(kGiveUpDelay);
            return;
        }
        first = std::less<const AIWheelDrive*>()(c, first) ? c : first;
        c = c->blockedBy_.get();
    }
}

void AIWheelDrive::PoseModels(std::vector<eng::Ref<eng::GameObject>>& models, const eng::Quaternion& rotation) {
    for (eng::Ref<eng::GameObject>& m : models)
        if (m) m->transform().SetRotation(rotation);
}

void AIWheelDrive::Drive(float dt) {
    if (wheels.empty() || !wheels.front()) return;
    eng::WheelCollider& reference = *wheels.front();
    reference.ConfigureVehicleSubsteps(criticalSpeed, stepsBelow, stepsAbove);
    currentSpeed = 2.0f * kPi * reference.radius * reference.rpm() * kMinutesToKmh;

    const float b = braking ? brakeTorque : 0.0f;
    const float follow = std::min(1.0f, dt * turnSpeed);
    const eng::Transform& car = transform();
    for (eng::Ref<eng::WheelCollider>& ref : wheels) {
        if (!ref) continue;
        eng::WheelCollider& w = *ref;
        const bool front = car.InverseTransformPoint(w.transform().position()).z > 0.0f;
        int32_t driveClass = 1;
        if (front) {
            w.steerAngle = eng::Lerp(w.steerAngle, targetSteerAngle, follow);
            w.GetWorldPose(frontPos, frontRot);
            if (!frontWheels.empty()) PoseModels(frontWheels, frontRot);
            driveClass = 0;
        } else {
            w.GetWorldPose(rearPos, rearRot);
            PoseModels(rearWheels, rearRot);
            PoseModels(extraWheel, rearRot);
        }
        // The drive type's value is the class of wheels it leaves alone (rear-wheel drive, 0,
        // skips the front ones), and all-wheel drive's matches neither.
        if (int32_t(driveType) != driveClass) w.motorTorque = targetTorque;
        w.brakeTorque = b;
    }
}

}  // namespace game
