#pragma once
// The traffic cars as templates for the object pool: the art kit's model on a
// physics body (a box for the body, four wheel colliders), the AIWheelDrive
// driver and its sensor point at the front bumper. The traffic manager keeps
// a list of templates, spawns from them and lets each car give itself back
// (AIWheelDrive::Recycling, which raises AIWheelDrive::OnRecycled first).
#include <vector>

#include "platform/engine/Prefab.h"
#include "world/models/TrafficModels.h"

namespace game {

class AIWheelDrive;
class Waypoint;

class TrafficCar {
public:
    // The kinds of the art kit that drive as traffic cars (the trucks and
    // buses of the traffic have drivers of their own).
    static constexpr models::TrafficKind kCarKinds[] = {models::TrafficKind::CityCar, models::TrafficKind::Mpv,
                                                       models::TrafficKind::Pickup, models::TrafficKind::Taxi,
                                                       models::TrafficKind::Angkot};

    // Builds a whole traffic car into `root` (its top object, still inactive)
    // and returns its driver: what a template's builder does.
    static AIWheelDrive& Build(eng::GameObject& root, models::TrafficKind kind, int variant);
    // The template of a kind and colour, made on first use and kept for the
    // program (templates are listed by name: "Traffic <kind> <variant>").
    static const eng::Prefab<AIWheelDrive>& Template(models::TrafficKind kind, int variant = 0);
    // One template per kind and colour of kCarKinds, in that order.
    static const std::vector<const eng::Prefab<AIWheelDrive>*>& Templates();

    // Takes a car from the template's pool (made if the scene has none yet)
    // and sets it on `at`: there, facing one successor drawn from it, with that
    // successor as its waypoint. None when `at` is a dead end: no car goes there.
    static AIWheelDrive* Place(const eng::Prefab<AIWheelDrive>& prefab, Waypoint& at);
    // Sets a car that is out on `at` the same way, at rest; false (the car
    // untouched) when `at` is a dead end. Moving a car costs nothing, where a
    // car given back and handed out again rebuilds its body in the physics world.
    static bool MoveTo(AIWheelDrive& car, Waypoint& at);
};

}  // namespace game
