#pragma once
// Puts the coach model on a bus rig and makes its parts move: wheel models
// follow the rig's wheel colliders, the door and the wipers get their
// animators, the seats their seat manager, and the two bodies their switch.
// Then hands the parts to the bus state (`Wire`), as a scene would.
// Called by the scene builders that make a player bus (the Showroom, the city).
namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace game {
class BusElementAssistant;
}

namespace game::models {

class BusAssembly {
public:
    // `bus` is the rig's object (BusRig::Build); returns the door's animator
    // (float "speed", state "Door").
    static eng::Animator& Assemble(eng::GameObject& bus);
    // Gives the bus state its door, seats' path, driver point, body and garage materials and meshes.
    static void Wire(BusElementAssistant& state, eng::GameObject& bus);
};

}  // namespace game::models
