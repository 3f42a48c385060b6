/*
 * Fits out a bus object in two steps. Assemble comes first and runs once per bus, since it adds
 * its components without looking for earlier ones: it puts the model's parts on the bus, finds
 * them by name and makes them move. Wire then looks up parts by name again and hands them to the
 * bus state, along with shared materials and meshes. The names are the link to BusModel, so a part
 * renamed there must be renamed here.
 */
#include "world/models/BusAssembly.h"

#include <string>

#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "core/IntereriorChair.h"
#include "core/PassengerWaypoint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshFilter.h"
#include "platform/vehicle/WheelModel.h"
#include "world/models/BusModel.h"
#include "world/models/ModelTextures.h"

namespace game::models {

namespace {

constexpr float kDoorSeconds = 0.8f;
constexpr float kWiperSeconds = 1.2f;

eng::GameObject* Part(eng::GameObject& bus, const char* name) {
    eng::Transform* t = bus.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

// Reuses a component already on the part, so wiring the same bus again adds no second one.
template <class T>
T& Ensure(eng::GameObject& o) {
    if (T* t = o.GetComponent<T>()) return *t;
    return o.AddComponent<T>();
}

// Outside the door, on the steps, at the top: passengers board up along the
// next points and get off down along the previous ones.
void WireBoardingPath(BusElementAssistant& state, eng::GameObject& bus) {
    state.stair.clear();
    for (const char* name : {"Stair0", "Stair1", "Stair2"})
        if (eng::GameObject* p = Part(bus, name)) state.stair.emplace_back(Ensure<PassengerWaypoint>(*p));
    // Links neighbours both ways: with three points, 0 and 1, then 1 and 2. If a point is not
    // found, those around it stand side by side in the list and are joined directly. Writing `i +
    // 1 <` also holds for an empty list, where size() - 1 would wrap round.
    for (size_t i = 0; i + 1 < state.stair.size(); ++i) {
        state.stair[i]->nextTargets.assign(1, state.stair[i + 1]);
        state.stair[i + 1]->previousTarget.assign(1, state.stair[i]);
    }
}

}  // namespace

eng::Animator& BusAssembly::Assemble(eng::GameObject& bus) {
    // Has to come first: the tyres, wipers, seats and bodies looked up below are parts of this
    // model.
    BusModel::Get().InstantiateInto(bus);

    for (const char* corner : {"FL", "FR", "RL", "RR"}) {
        eng::GameObject* tyre = Part(bus, ("Tyre" + std::string(corner)).c_str());
        eng::GameObject* collider = Part(bus, ("Wheel" + std::string(corner)).c_str());
        if (!tyre || !collider) continue;
        auto& follow = tyre->AddComponent<eng::WheelModel>();
        follow.wheel = collider->GetComponent<eng::WheelCollider>();
        follow.modelRotation = tyre->transform().localRotation();  // the left rims face out
    }

    eng::GameObject* hinge = Part(bus, "DoorHinge");
    if (!hinge) hinge = &eng::GameObject::Create("DoorHinge", &bus.transform());  // a door that does not show still works
    auto& door = hinge->AddComponent<eng::Animator>();
    door.AddParameter("speed", eng::AnimatorParameterType::Float);
    door.AddState("Door", kDoorSeconds).speedParameter = "speed";

    for (const char* name : {"WiperL", "WiperR"}) {
        if (eng::GameObject* w = Part(bus, name)) {
            auto& wiper = w->AddComponent<eng::Animator>();
            wiper.AddParameter("BoolOn", eng::AnimatorParameterType::Bool);
            wiper.AddState("Rest", kWiperSeconds).tag = "rest";  // a tag of its own, so resting is no sweep
            wiper.AddState("Wiper", kWiperSeconds, true);
            wiper.AddTransition({"Rest", "Wiper", {{"BoolOn", eng::AnimatorConditionMode::If, 0.0f}}});
            wiper.AddTransition({"Wiper", "Rest", {{"BoolOn", eng::AnimatorConditionMode::IfNot, 0.0f}}, 0.0f, true, 1.0f});
        }
    }

    // BusModel puts only seats under this anchor: 11 rows of four, less the two on the right in
    // each of the first two rows, which makes 40. The list keeps the order of the children.
    if (eng::GameObject* interior = Part(bus, "Interior")) {
        auto& seats = interior->AddComponent<IntereriorChair>();
        for (int i = 0; i < interior->transform().childCount(); ++i)
            seats.chairs.emplace_back(interior->transform().GetChild(i)->gameObject());
    }

    // While both bodies are present, its LateUpdate keeps BodySDD in the opposite state to
    // BodySHD, so Wire only has to switch BodySHD.
    auto& bodies = bus.AddComponent<DoubleDeckerSwitch>();
    bodies.bodySHD = Part(bus, "BodySHD");
    bodies.bodySDD = Part(bus, "BodySDD");
    return door;
}

void BusAssembly::Wire(BusElementAssistant& state, eng::GameObject& bus) {
    const BusModel::Materials& mats = BusModel::SharedMaterials();
    if (eng::GameObject* hinge = Part(bus, "DoorHinge")) state.doorAnim = hinge->GetComponent<eng::Animator>();
    WireBoardingPath(state, bus);
    if (eng::GameObject* p = Part(bus, "DriverWindow")) state.driverSeat = Ensure<Waypoint>(*p);
    if (eng::GameObject* p = Part(bus, "BodySHD")) {
        state.bodySHD = *p;
        // The bus state dresses its body when enabled, which is before it is wired: dress it now.
        p->SetActive(!EasySaveManager::IsSDD());
    }
    state.livery = ModelTextures::Liveries();
    state.liveryMaterial = mats.livery;
    state.kacaMaterial = mats.kaca;
    state.velgMaterial = mats.velg;
    state.velgOffset = ModelTextures::RimOffsets();
    // The two bumper lists hold their three variants in the same order, so one index gives a
    // matching front and rear.
    state.bumperFront = BusModel::FrontBumpers();
    state.bumperRear = BusModel::RearBumpers();
    if (eng::GameObject* p = Part(bus, "FrontBumper")) state.frontBumperMeshFilter = p->GetComponent<eng::MeshFilter>();
    if (eng::GameObject* p = Part(bus, "RearBumper")) state.rearBumperMeshFilter = p->GetComponent<eng::MeshFilter>();
}

}  // namespace game::models
