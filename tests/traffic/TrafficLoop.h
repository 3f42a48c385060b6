#pragma once
// A closed lane round a 300 m by 150 m block on flat ground, with lane
// points every 15 m driven anticlockwise seen from above (left turns, as
// keep-left traffic takes its corners), and cars placed along it at even
// spacing: the drivers' bench and their allocation check drive it.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "traffic/AIWheelDrive.h"
#include "traffic/TrafficCar.h"
#include "traffic/Waypoint.h"

namespace test {

class TrafficLoop {
public:
    static constexpr float kWidth = 150.0f, kLength = 300.0f, kSpacing = 15.0f;

    TrafficLoop() {
        eng::GameObject& ground = eng::GameObject::Create("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<eng::BoxCollider>().size = {800.0f, 1.0f, 800.0f};
        const eng::Vector3 corners[] = {{0, 0, 0}, {0, 0, kLength}, {-kWidth, 0, kLength}, {-kWidth, 0, 0}};
        for (int side = 0; side < 4; ++side) {
            const eng::Vector3 from = corners[side], to = corners[(side + 1) % 4];
            const int steps = int(eng::Distance(from, to) / kSpacing);
            for (int i = 0; i < steps; ++i) {
                eng::GameObject& o = eng::GameObject::Create("Lane");
                o.transform().SetPosition(eng::Lerp(from, to, float(i) / float(steps)));
                points.push_back(&o.AddComponent<game::Waypoint>());
            }
        }
        for (size_t i = 0; i < points.size(); ++i) points[i]->nextTargets = {points[(i + 1) % points.size()]};
    }

    // `n` cars of every kind in turn, evenly along the lane.
    std::vector<game::AIWheelDrive*> Cars(int n) {
        std::vector<game::AIWheelDrive*> cars;
        const auto& templates = game::TrafficCar::Templates();
        for (int i = 0; i < n; ++i) {
            game::Waypoint& at = *points[size_t(i) * points.size() / size_t(n)];
            cars.push_back(game::TrafficCar::Place(*templates[size_t(i) % templates.size()], at));
        }
        return cars;
    }

    std::vector<game::Waypoint*> points;
};

}  // namespace test
