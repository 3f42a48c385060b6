#pragma once
// The AI driver base: it drives the CarController on its object along the
// points of a WaypointsContainer, as a person would, through the controller's
// gas, brake and steer inputs. Each physics step while the vehicle accepts
// control: navigation (steer to the current point, pick gas and brake), then
// FixedRaycasts (sensing), then the inputs go to the vehicle, then Resetting
// (stuck handling). Subclasses replace the sensing, the stuck handling and the
// trigger handling.
//
// Brake zones: entering an object with a BrakeZone sets inBrakeZone and takes
// its target speed into maximumSpeedInBrakeZone; leaving clears both.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace eng {

class CarController;
class Collider;
class WaypointsContainer;

class CarAI : public Component {
public:
    Ref<CarController> carController;  // found on the same object when created
    Ref<WaypointsContainer> waypointsContainer;
    int32_t currentWaypoint = 0;  // index into the container's points
    int32_t lap = 0;              // times round the whole route
    int32_t nextWaypointPassRadius = 40;  // metres in which a point counts as passed

    // Sensing: six rays ahead (wide ±25°, tight ±7°, side ±90°).
    uint32_t obstacleLayers = LayerMask::Everything;
    int32_t wideRayLength = 20;
    int32_t tightRayLength = 20;
    int32_t sideRayLength = 3;
    float rayInput = 0.0f;          // steering correction from the rays, summed
    bool raycasting = false;        // some ray sees an obstacle
    bool ignoreWaypointNow = false; // the correction steers alone

    // The driver's inputs, worked out each step.
    float steerInput = 0.0f;
    float gasInput = 0.0f;
    float brakeInput = 0.0f;
    bool limitSpeed = false;
    float maximumSpeed = 100.0f;  // km/h, with limitSpeed
    bool smoothedSteer = true;

    float maximumSpeedInBrakeZone = 0.0f;  // km/h
    bool inBrakeZone = false;

    // Stuck handling: crawling below stuckSpeed with the gas down for
    // stuckTime seconds backs up for reverseTime seconds.
    float stuckSpeed = 5.0f;
    float stuckTime = 3.0f;
    float reverseTime = 2.0f;

    void Awake() override;
    // Takes the vehicle from the player; a driver added switched off leaves it alone.
    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    virtual void FixedRaycasts();
    virtual void Resetting();

    void Navigation();
    void ApplyInputs(float dt);
    // Where the rays start: the vehicle's position at the height of its front-left wheel.
    Vector3 RayOrigin() const;
    // The vehicle's forward turned by `degrees` about its up axis (positive to the right).
    Vector3 RayDirection(float degrees) const;
    // The nearest hit that is not one of the vehicle's own colliders (nor,
    // with solidOnly, a trigger volume); false when there is none.
    bool Cast(const Vector3& origin, const Vector3& direction, float length, uint32_t mask, bool solidOnly,
              RaycastHit& hit);
    // On the driver's object or below it.
    bool IsOwn(const Collider& c) const;

private:
    std::vector<RaycastHit> hits_;
    bool inZone_ = false;       // inside a brake-zone object
    float zoneSpeed_ = 0.0f;    // its target speed
    float stuckTimer_ = 0.0f;
    float reverseTimer_ = 0.0f;
};

}  // namespace eng
