/*
 * Runs the crowd on two flags: isActive while the children chant, giveBonus once they have paid.
 * The horn arrives through the shared OnTelolet list, joined while the group is enabled, and
 * isActive decides whether it is answered. The delayed "Stand" call ends a cheer, so Activate,
 * HearTelolet and Boo all depend on it.
 */
#include "core/TeloletGroup.h"

#include <cmath>
#include <string>

#include "core/BusElementAssistant.h"
#include "core/NPCAnimation.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace game {

void TeloletGroup::OnEnable() {
    isActive = false;
    giveBonus = false;
    BusElementAssistant::OnTelolet.Add(this, &TeloletGroup::HearTelolet);
}

void TeloletGroup::OnDisable() { BusElementAssistant::OnTelolet.Remove(this, &TeloletGroup::HearTelolet); }

void TeloletGroup::Update() {
    BusElementAssistant* bus = BusElementAssistant::_Instance.get();
    if (!bus) return;
    const eng::Vector3 target = bus->transform().position();
    // Each child turns about its own feet, upright, to watch the bus go by.
    for (eng::Ref<eng::GameObject>& child : crowd) {
        if (!child) continue;
        const eng::Vector3 at = child->transform().position();
        const float dx = target.x - at.x, dz = target.z - at.z;
        // Within 0.01 units on the ground there is no usable direction, so the child keeps its
        // heading.
        if (dx * dx + dz * dz < 1e-4f) continue;
        // With x passed first, yaw 0 faces +z: dx 1, dz 0 gives 90 degrees.
        child->transform().SetEulerAngles({0.0f, std::atan2(dx, dz) * eng::Rad2Deg, 0.0f});
    }
}

void TeloletGroup::Activate() {
    isActive = true;
    if (audio) audio->Play();
    // A Stand left from a cheer would restart the chant pose midway and make Boo skip its own
    // return to standing.
    CancelInvoke("Stand");
    Animate(kChant);
}

void TeloletGroup::HearTelolet() {
    if (!isActive || giveBonus) return;
    giveBonus = true;
    // Heard from the group, not from the chant's source: stopping the chant must not cut the cheer.
    eng::Audio::PlayAt(kCheer, transform().position());
    BusElementAssistant::IncreaseTeloletScore(1);
    const eng::Transform* crowd = transform().parent();
    eng::Log("telolet crowd " + (crowd ? crowd->gameObject().name : name()) + ": the children cheer (" +
             std::to_string(BusElementAssistant::TeloletCount()) + " telolet cheers)");
    isActive = false;
    if (audio) audio->Stop();
    Animate(kCheering);
    Invoke("Stand", kCheerSeconds, [this] { Animate(isActive ? kChant : kStand); });
}

void TeloletGroup::Boo() {
    // After a cheer isActive is already false, so the bus leaving does not cut the jumping short.
    if (!isActive) return;
    if (audio) audio->Stop();
    isActive = false;
    if (!IsInvoking("Stand")) Animate(kStand);
}

void TeloletGroup::Animate(int32_t state) {
    for (eng::Ref<eng::GameObject>& child : crowd)
        if (child)
            if (auto* clips = child->GetComponent<NPCAnimation>()) clips->CrossFade(state, 0.2f);
}

}  // namespace game
