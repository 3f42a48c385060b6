#pragma once
// The driver of a pooled traffic car on wheel colliders. Every frame, in this
// order: Sensor (a fan of rays from the sensor point into obstacleLayer cuts
// the motor and brakes), Steering (the front wheels towards the current
// waypoint), WaypointCheck (the waypoint's successor once within
// ArriveDistance), Drive (torque, brakes, steering and the wheel models).
// It has no traffic-light logic: a red light's stop collider in
// obstacleLayer stops it like any other obstacle; so does the player's bus.
//
// No car blocks a road for ever. Cars that stand still each waiting for the
// next in a ring (two head-on in a narrow street, four round a junction) make
// a gridlock no one can drive out of: once all of them have stood
// kGridlockWait seconds, the one of the ring first in memory order gives
// itself back and the others drive on. The player's bus, standing across or
// against a car's way, may be waiting for that car: the car gives itself back
// after the same wait (behind the bus, going its way, it just waits). A car with nowhere to go (a dead
// end, or handed out without a waypoint) stands braked and gives itself back
// after kDeadEndWait seconds; one that has stood still for stuckRecycleTime
// seconds, or lies on its side, gives itself back.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "traffic/DriveType.h"
#include "traffic/WaypointReceiver.h"

namespace eng {
class WheelCollider;
}

namespace game {

class Waypoint;

class AIWheelDrive : public eng::Component, public WaypointReceiver {
public:
    static constexpr float kDeadEndWait = 5.0f;       // seconds braked at a dead end before recycling
    static constexpr float kAvoidingArriveScale = 3.0f;
    static constexpr float kGridlockWait = 5.0f;      // seconds every car of a ring stands before one goes
    static constexpr float kGiveUpDelay = 0.5f;       // seconds from giving up a jam to going back to the pool

    float maxAngle = 30.0f;          // degrees, largest steering angle of the front wheels
    float maxTorque = 300.0f;        // N·m while driving freely
    float brakeTorque = 30000.0f;    // N·m on every wheel while braking
    float criticalSpeed = 5.0f;      // m/s where the wheel simulation changes its sub-steps
    int32_t stepsBelow = 5;
    int32_t stepsAbove = 1;
    eng::Ref<Waypoint> waypoint;     // current target; set by spawners and re-route points
    uint32_t obstacleLayer = 0;      // layers the sensor sees
    float arriveDistance = 5.0f;     // metres
    float mediumRayLength = 6.0f;    // metres (the template sets them)
    float longRayLength = 10.0f;
    float shortRayLength = 2.0f;
    float targetSteerAngle = 0.0f;   // degrees the front wheels move towards
    float targetTorque = 0.0f;       // N·m on the driven wheels
    float turnSpeed = 5.0f;          // per second: how fast the front wheels follow targetSteerAngle
    float currentSpeed = 0.0f;       // km/h at the reference wheel's rim, negative rolling backwards
    float maxSpeed = 20.0f;          // km/h above which the motor is cut
    bool canAvoid = false;           // true: the avoiding ray layout; false: the stopping one
    bool avoiding = false;
    bool braking = false;
    bool recycling = false;          // a recycle is scheduled
    std::vector<eng::Ref<eng::GameObject>> frontWheels, rearWheels, extraWheel;  // visible wheel models
    eng::Ref<eng::GameObject> sensor;  // origin of the rays
    DriveType driveType = DriveType::RearWheelDrive;
    std::vector<eng::Ref<eng::WheelCollider>> wheels;  // every wheel collider below the car, found at start

    // The world pose last read from a front and from a rear wheel collider.
    eng::Vector3 frontPos{0.0f}, rearPos{0.0f};
    eng::Quaternion frontRot = eng::Quat::identity, rearRot = eng::Quat::identity;

    // Seconds standing still (below kStandingSpeed) before the car gives itself
    // back, so a jam that cannot clear does not last; 0 never.
    float stuckRecycleTime = 25.0f;
    float standingTime = 0.0f;

    // Raised by Recycling just before the car goes back to its pool: whoever
    // counts the traffic out (the traffic manager) hears every car come back.
    static inline eng::Event<AIWheelDrive&> OnRecycled;

    // arriveDistance, times kAvoidingArriveScale while avoiding.
    float ArriveDistance() const;
    // A re-route point's "SetWaypoint".
    void SetWaypoint(Waypoint* wp) override;
    // Gives the car back in `d` seconds; a second call moves the deadline.
    void StartRecycle(float d);
    void CancelRecycle();
    // Raises OnRecycled, then parks the car in its pool (or destroys one the pool did not make).
    void Recycling();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The four steps of a frame, in this order; `dt` in seconds.
    void Sensor();
    void Steering();
    void WaypointCheck();
    void Drive(float dt);

    // The traffic car the stopping rays last saw in the way, if it was one.
    AIWheelDrive* blockedBy() const { return blockedBy_.get(); }

private:
    bool Hits(float degrees, float length);
    void BreakGridlock();
    void HoldStill();
    void WatchForStuck(float dt);
    void PoseModels(std::vector<eng::Ref<eng::GameObject>>& models, const eng::Quaternion& rotation);

    eng::Ref<AIWheelDrive> blockedBy_;
    bool facingStandingBus_ = false;  // the rays see the player's bus, standing, not going this car's way
};

}  // namespace game
