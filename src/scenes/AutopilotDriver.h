#pragma once
// The built-in driver at the wheel of the player's bus (halte --autopilot):
// the vehicle layer's AI driver, following the way the trip planner plans
// along the lanes. It senses as a bus in traffic does: one ray straight
// ahead, longer the faster it goes, stops it for anything on the obstacle
// layer (a red light's stop volume among them, trigger or not) and for a
// vehicle; brake zones slow it as they slow any AI driver. Running out of the
// way (a trip that could not end where planned) plans again from where it is;
// an empty tank is bought full again.
#include <cstdint>

#include "platform/vehicle/CarAI.h"

namespace scenes {

class AutopilotDriver : public eng::CarAI {
public:
    static constexpr const char* kObstacleLayer = "Obstacle";
    static constexpr const char* kVehicleLayer = "Vehicle";
    static constexpr const char* kTrafficLampTag = "TrafficLamp";  // a red light's stop volume
    static constexpr float kOwnLightCosine = 0.5f;  // within 60 degrees of the bus's heading
    static constexpr float kRayMetresPerKmh = 0.6f;  // 32.5 m ahead at 50 km/h
    static constexpr float kStandstillRayMetres = 2.5f;
    static constexpr float kNoseMetres = 6.5f;       // from the bus's origin to its front bumper
    static constexpr float kCornerLookMetres = 40.0f;  // how far along the way it looks for a corner
    static constexpr float kSharpCornerDegrees = 50.0f;
    static constexpr float kSharpCornerKmh = 14.0f;
    static constexpr float kBendDegrees = 20.0f;
    static constexpr float kBendKmh = 25.0f;

    bool obstacleAhead = false;  // the ray sees something it must stop for

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

protected:
    void FixedRaycasts() override;

private:
    void Follow();
    // The speed the way ahead allows: slower before a corner; 0 for none.
    float CornerKmh() const;
    bool Heeds(const eng::RaycastHit& hit) const;

    eng::Ref<eng::WaypointsContainer> way_;
    int32_t followed_ = 0;    // the plan it drives (TripPlanner::planned)
    bool inZone_ = false;     // inside a brake zone
    float zoneSpeed_ = 0.0f;  // its target speed, km/h
};

}  // namespace scenes
