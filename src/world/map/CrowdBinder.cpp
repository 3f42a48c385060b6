/*
 * Builds a row of child figures under the crowd object, then gives the zone its sound and the
 * group component that drives them. The loop gathers one path per figure, and the group receives
 * that list when it is created, so the figures have to be made first.
 */
#include "world/map/CrowdBinder.h"

#include <algorithm>
#include <string>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/GameObject.h"
#include "world/models/PersonModel.h"

namespace game::map {

namespace {

using nlohmann::json;

constexpr float kStandSpeed = 1.0f;  // m/s: the walk the figures' controller is made for (they never walk)
constexpr float kChantNear = 10.0f, kChantFar = 90.0f;  // metres: the chant carries across the street

}  // namespace

void CrowdBinder::Bind(eng::GameObject& crowd, eng::GameObject& zone, int children, float face) {
    using models::PersonKind;
    using models::PersonModel;
    // A count of zero or less leaves no figures, yet the zone still gets its components, with an
    // empty crowd list.
    children = std::clamp(children, 0, kMostChildren);
    json figures = json::array();
    for (int c = 0; c < children; ++c) {
        // Centres the row on the crowd's origin: five children stand at -1.8, -0.9, 0, 0.9 and 1.8
        // metres, and a single child at 0.
        const float along = (static_cast<float>(c) - 0.5f * static_cast<float>(children - 1)) * kSpacing;
        eng::GameObject& child =
            PersonModel::Get(PersonKind::Child, c % PersonModel::kChildVariants).Instantiate("Bocah", &crowd.transform());
        child.transform().SetLocalPosition({0.0f, 0.0f, along});
        child.transform().SetLocalEulerAngles({0.0f, face, 0.0f});
        PersonModel::AddAnimator(child, kStandSpeed);
        eng::ComponentKinds::Create(child, "NPCAnimation", {{"clipName", kStates}});
        // The path climbs from the zone to its parent, so the zone must be a direct child of
        // `crowd`; the index follows creation order.
        figures.push_back("../Bocah[" + std::to_string(c) + "]");
    }
    eng::ComponentKinds::Create(zone, "AudioSource",
                                {{"clip", "Bocah_Chant"},
                                 {"loop", true},
                                 {"playOnAwake", false},
                                 {"spatialBlend", 1.0f},
                                 {"minDistance", kChantNear},
                                 {"maxDistance", kChantFar}});
    eng::ComponentKinds::Create(zone, "AudioBehaviour", {{"audio", "."}});  // silent while the game is muted
    // Here "." is the zone itself, which already holds the audio source added above.
    eng::ComponentKinds::Create(zone, "TeloletGroup",
                                {{"audio", "."},
                                 {"crowd", figures},
                                 {"OnPlayerEnter", json::array({{{"target", "."}, {"operation", "Activate"}}})},
                                 {"OnPlayerExit", json::array({{{"target", "."}, {"operation", "Boo"}}})}});
}

}  // namespace game::map
