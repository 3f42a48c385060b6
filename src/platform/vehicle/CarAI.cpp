#include "platform/vehicle/CarAI.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/BrakeZone.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/WaypointsContainer.h"

namespace eng {

namespace {

struct Ray {
    float angle;
    float fullCorrection;  // steering when the obstacle touches the vehicle
};
// Wide right and left, tight right and left, side right and left.
constexpr Ray kRays[6] = {{25.0f, -0.5f}, {-25.0f, 0.5f}, {7.0f, -1.0f}, {-7.0f, 1.0f}, {90.0f, -1.0f}, {-90.0f, 1.0f}};

constexpr float kSteerGain = 1.5f;             // full lock once the point is 42 degrees off the nose
constexpr float kCorneringSpeed = 25.0f;       // km/h from which the driver brakes into a turn
constexpr float kCorneringBrake = 0.25f;       // brake at full lock above kCorneringSpeed
constexpr float kCruisingSpeed = 10.0f;        // km/h from which the driver eases off the gas
constexpr float kCruisingGas = 0.5f;           // gas once cruising, with nothing in the way
constexpr float kRayCorrectionToGas = 5.0f;    // a summed ray correction of 5 means full gas to get round
constexpr float kSpeedLimitFade = 10.0f;       // with limitSpeed, full gas until 90 % of the limit
constexpr float kSteerFollowRate = 20.0f;      // per second: how fast smoothed steering follows
constexpr float kRaysOverrideWaypoint = 0.5f;  // a correction past this steers alone
constexpr float kRayHeightWithoutWheel = 1.0f; // metres above the origin when there is no front wheel

}  // namespace

void CarAI::Awake() { carController = GetComponent<CarController>(); }

void CarAI::OnEnable() {
    if (carController) carController->AIController = true;
}

void CarAI::FixedUpdate() {
    if (!carController) {
        carController = GetComponent<CarController>();
        if (!carController) return;
        carController->AIController = true;
    }
    if (!carController->canControl) return;
    Navigation();
    FixedRaycasts();
    ApplyInputs(Time::fixedDeltaTime);
    Resetting();
}

void CarAI::Navigation() {
    CarController& car = *carController;
    static const std::vector<Ref<GameObject>> kNone;
    const std::vector<Ref<GameObject>>& points = waypointsContainer ? waypointsContainer->Points() : kNone;
    if (points.empty()) {
        // Nowhere to go: stand still.
        steerInput = gasInput = 0.0f;
        brakeInput = 1.0f;
        return;
    }
    if (currentWaypoint < 0 || currentWaypoint >= int32_t(points.size())) currentWaypoint = 0;

    Vector3 goal = points[size_t(currentWaypoint)]->transform().position();
    goal.y = transform().position().y;
    const Vector3 p = transform().InverseTransformPoint(goal);
    const float distance = Magnitude(p);
    const float w = distance > 1e-4f ? Clamp(p.x / distance * kSteerGain, -1.0f, 1.0f) : 0.0f;
    const float s = car.direction == 1 ? (ignoreWaypointNow ? rayInput : w + rayInput) : -w - rayInput;
    steerInput = Clamp(s, -1.0f, 1.0f);

    const float speed = car.speed;
    if (inBrakeZone) {
        if (maximumSpeedInBrakeZone <= 0.0f) {
            // Stop, and stay stopped at a standstill.
            brakeInput = 1.0f;
            gasInput = 0.0f;
        } else {
            brakeInput = Lerp(0.0f, 1.0f, (speed - maximumSpeedInBrakeZone) / maximumSpeedInBrakeZone);
            gasInput = car.changingGear ? 0.0f : Lerp(1.0f, 0.0f, speed / maximumSpeedInBrakeZone);
        }
    } else {
        brakeInput = speed >= kCorneringSpeed ? Lerp(0.0f, kCorneringBrake, std::fabs(steerInput)) : 0.0f;
        if (speed >= kCruisingSpeed && !car.changingGear)
            gasInput = Clamp(std::fabs(rayInput) / kRayCorrectionToGas, kCruisingGas, 1.0f);
        else
            gasInput = car.changingGear ? 0.0f : 1.0f;
    }

    if (distance < float(nextWaypointPassRadius) && ++currentWaypoint >= int32_t(points.size())) {
        currentWaypoint = 0;
        ++lap;
    }
}

void CarAI::ApplyInputs(float dt) {
    CarController& car = *carController;
    float gas = 0.0f;
    if (car.direction == 1) {
        gas = gasInput;
        // Full gas up to 90 % of the limit, none at it.
        if (limitSpeed) gas *= Clamp01(Lerp(kSpeedLimitFade, 0.0f, car.speed / maximumSpeed));
    }
    car.gasInput = gas;
    car.steerInput =
        smoothedSteer ? car.steerInput + (steerInput - car.steerInput) * Clamp01(dt * kSteerFollowRate) : steerInput;
    if (!car.BrakeHeld()) car.brakeInput = car.direction == 1 ? brakeInput : gasInput;
}

void CarAI::FixedRaycasts() {
    const Vector3 origin = RayOrigin();
    const float lengths[6] = {float(wideRayLength),  float(wideRayLength), float(tightRayLength),
                              float(tightRayLength), float(sideRayLength), float(sideRayLength)};
    bool hit[6] = {};
    float sum = 0.0f;
    RaycastHit h;
    for (int i = 0; i < 6; ++i) {
        if (lengths[i] <= 0.0f || !Cast(origin, RayDirection(kRays[i].angle), lengths[i], obstacleLayers, true, h))
            continue;
        hit[i] = true;
        sum += Lerp(kRays[i].fullCorrection, 0.0f, h.distance / lengths[i]);
    }
    if ((hit[0] && hit[1]) || (hit[2] && hit[3])) {
        // Blocked on both sides: stop; the last correction stays for when the way opens.
        inBrakeZone = true;
        maximumSpeedInBrakeZone = 0.0f;
        return;
    }
    inBrakeZone = inZone_;
    maximumSpeedInBrakeZone = inZone_ ? zoneSpeed_ : 0.0f;
    raycasting = hit[0] || hit[1] || hit[2] || hit[3] || hit[4] || hit[5];
    rayInput = sum;
    ignoreWaypointNow = std::fabs(rayInput) > kRaysOverrideWaypoint;
}

void CarAI::Resetting() {
    CarController& car = *carController;
    const float dt = Time::fixedDeltaTime;
    if (car.direction == -1) {
        reverseTimer_ -= dt;
        if (reverseTimer_ <= 0.0f) car.SetDirection(1);
        return;
    }
    if (car.speed < stuckSpeed && gasInput > 0.5f && !inBrakeZone)
        stuckTimer_ += dt;
    else
        stuckTimer_ = 0.0f;
    if (stuckTimer_ >= stuckTime) {
        stuckTimer_ = 0.0f;
        reverseTimer_ = reverseTime;
        car.SetDirection(-1);
    }
}

void CarAI::OnTriggerEnter(Collider& other) {
    const BrakeZone* zone = other.gameObject().GetComponent<BrakeZone>();
    if (!zone) return;
    inZone_ = inBrakeZone = true;
    zoneSpeed_ = maximumSpeedInBrakeZone = zone->targetSpeed;
}

void CarAI::OnTriggerExit(Collider& other) {
    if (!other.gameObject().GetComponent<BrakeZone>()) return;
    inZone_ = inBrakeZone = false;
    zoneSpeed_ = maximumSpeedInBrakeZone = 0.0f;
}

Vector3 CarAI::RayOrigin() const {
    Vector3 o = transform().position();
    const WheelCollider* wheel = carController ? carController->frontLeftWheel.get() : nullptr;
    o.y = wheel ? wheel->transform().position().y : o.y + kRayHeightWithoutWheel;
    return o;
}

Vector3 CarAI::RayDirection(float degrees) const {
    const Transform& t = transform();
    return Quat::AngleAxis(degrees, t.up()) * t.forward();
}

bool CarAI::IsOwn(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (t == &transform()) return true;
    return false;
}

bool CarAI::Cast(const Vector3& origin, const Vector3& direction, float length, uint32_t mask, bool solidOnly,
                 RaycastHit& hit) {
    const int n = Physics::RaycastAll(origin, direction, hits_, length, mask, !solidOnly);
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hits_[size_t(i)];
        if (!h.collider || IsOwn(*h.collider)) continue;
        hit = h;
        return true;
    }
    return false;
}

}  // namespace eng
