#include "scenes/ParkedBus.h"

#include <nlohmann/json.hpp>

#include "core/AITelolet.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "vehicle/AudioBehaviour.h"
#include "world/models/TrafficModels.h"

namespace scenes {

namespace {

using nlohmann::json;

constexpr float kEarshot = 70.0f;  // metres across the square in which the bus hears a telolet
constexpr float kHornNear = 10.0f, kHornFar = 160.0f;  // metres: a telolet horn carries far
// Its melodies; the last one it never plays in answer.
constexpr const char* kMelodies[] = {"Telolet-4", "Telolet-9", "Telolet-12"};

}  // namespace

eng::GameObject& BuildParkedBus(const char* name, eng::Vector3 position, float headingDegrees, int variant) {
    using game::models::TrafficKind;
    using game::models::TrafficModels;
    const game::models::VehicleShape shape = TrafficModels::Shape(TrafficKind::CityBus, variant);
    eng::GameObject& bus = TrafficModels::Get(TrafficKind::CityBus, variant).Instantiate(name);
    bus.tag = "Bus";
    bus.transform().SetPosition(position);
    bus.transform().SetEulerAngles({0.0f, headingDegrees, 0.0f});
    auto& body = bus.AddComponent<eng::BoxCollider>();
    body.size = {shape.width, shape.roofHeight, shape.length};
    body.center = {0.0f, shape.roofHeight * 0.5f, 0.0f};

    auto& horn = bus.AddComponent<eng::AudioSource>();
    horn.playOnAwake = false;
    horn.spatialBlend = 1.0f;
    horn.minDistance = kHornNear;
    horn.maxDistance = kHornFar;
    bus.AddComponent<game::AudioBehaviour>();  // silent while the game is muted
    auto& answer = bus.AddComponent<game::AITelolet>();
    answer.audio = horn;
    answer.telolet.assign(std::begin(kMelodies), std::end(kMelodies));

    // It answers while the player's bus is near enough to hear it.
    eng::GameObject& earshot = eng::GameObject::Create("Earshot", &bus.transform());
    static const int ignoreRays = eng::LayerMask::NameToLayer("Ignore Raycast");
    if (ignoreRays >= 0) earshot.layer = ignoreRays;
    eng::ComponentKinds::Create(earshot, "BoxCollider",
                                {{"isTrigger", true}, {"size", {kEarshot, 8.0f, kEarshot}}, {"center", {0.0f, 4.0f, 0.0f}}});
    auto call = [](bool on) {
        return json::array({{{"target", ".."}, {"operation", "AITelolet.CanTelolet"}, {"argument", on}}});
    };
    eng::ComponentKinds::Create(earshot, "PlayerDetector", {{"OnPlayerEnter", call(true)}, {"OnPlayerExit", call(false)}});
    return bus;
}

}  // namespace scenes
