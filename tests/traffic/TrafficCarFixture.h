#pragma once
// A flat road with lane points on it and traffic cars from the pool: the
// ground is on "Default", which the cars do not see; obstacles go on
// "Obstacle" (a red light's stop collider is one).
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "support/EngineFixture.h"
#include "traffic/AIWheelDrive.h"
#include "traffic/TrafficCar.h"
#include "traffic/TrafficLayers.h"
#include "traffic/Waypoint.h"

namespace test {

class TrafficCarTest : public EngineTest {
protected:
    TrafficCarTest() {
        eng::GameObject& ground = eng::GameObject::Create("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<eng::BoxCollider>().size = {600.0f, 1.0f, 600.0f};
    }

    static game::Waypoint& Point(eng::Vector3 at) {
        eng::GameObject& o = eng::GameObject::Create("Lane");
        o.transform().SetPosition(at);
        return o.AddComponent<game::Waypoint>();
    }
    // Points along `path` in order, each leading to the next; `loop` joins the last to the first.
    static std::vector<game::Waypoint*> Lane(const std::vector<eng::Vector3>& path, bool loop) {
        std::vector<game::Waypoint*> points;
        for (const eng::Vector3& p : path) points.push_back(&Point(p));
        for (size_t i = 0; i + 1 < points.size(); ++i) points[i]->nextTargets = {points[i + 1]};
        if (loop && points.size() > 1) points.back()->nextTargets = {points.front()};
        return points;
    }
    // A box on the obstacle layer; a trigger, as a red light's stop collider is.
    static eng::GameObject& Obstacle(eng::Vector3 at, eng::Vector3 size = {3.0f, 3.0f, 1.0f}, bool trigger = true) {
        eng::GameObject& o = eng::GameObject::Create("Obstacle");
        o.layer = game::TrafficLayers::Obstacle();
        o.transform().SetPosition(at);
        auto& box = o.AddComponent<eng::BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return o;
    }

    static const eng::Prefab<game::AIWheelDrive>& CityCar() {
        return game::TrafficCar::Template(game::models::TrafficKind::CityCar);
    }
    // A car put on `from`, heading for its successor, settled on its springs.
    game::AIWheelDrive& Car(game::Waypoint& from, float settle = 0.5f) {
        game::AIWheelDrive* car = game::TrafficCar::Place(CityCar(), from);
        EXPECT_NE(car, nullptr);
        Advance(settle);
        return *car;
    }
    static eng::Vector3 SensorPoint(const game::AIWheelDrive& car) { return car.sensor->transform().position(); }
};

}  // namespace test
