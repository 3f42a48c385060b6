#pragma once
// Keeps a few traffic cars on a city's lanes round its object (the player's
// bus): once the city scene is built it puts `cars` of them on lane points
// between `nearest` and `farthest` metres away, no two within `spacing`. A
// car that drives off beyond kTooFar times `farthest`, or is about to give
// itself back (a jam, a dead end), is moved to such a point instead, one a
// frame: moving a car costs nothing, where one handed out again from the pool
// is rebuilt in the physics world. A car that went back all the same is
// replaced from the pool.
// The lane points are the children of the object named "Lanes" (walking
// paths are waypoints too, and no car belongs on them).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class AIWheelDrive;
class Waypoint;

class TrafficSeed : public eng::Component {
public:
    static constexpr const char* kLanesName = "Lanes";
    static constexpr float kTooFar = 1.5f;  // times `farthest`: a car beyond it is brought back near
    static constexpr float kRetryAfter = 1.0f;  // seconds after finding no free lane point before looking again

    std::string city;        // the scene whose lanes are driven; it must be built first
    int32_t cars = 15;
    float nearest = 30.0f;   // metres: no car appears on top of the bus
    float farthest = 150.0f;
    float spacing = 25.0f;   // metres at least between two cars placed

    // The cars out now.
    const std::vector<eng::Ref<AIWheelDrive>>& out() const { return out_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool CityReady() const;
    // A free lane point in range, drawn at random; none when there is none.
    Waypoint* FreePoint();
    bool PlaceOne();
    bool Free(const Waypoint& w) const;
    void CarBack(AIWheelDrive& car);

    std::vector<Waypoint*> lanes_;
    std::vector<Waypoint*> candidates_;  // kept between calls: a warm seed allocates nothing
    std::vector<eng::Ref<AIWheelDrive>> out_;
    size_t nextTemplate_ = 0;
    float nextSearch_ = 0.0f;  // game time: each search looks at every lane point
    bool seeded_ = false;
};

}  // namespace game
