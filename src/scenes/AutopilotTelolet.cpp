/*
 * Remembers the crowd whose trigger the bus entered last and, once that crowd has been active for
 * the reaction time, presses the bus's first telolet button.
 */
#include "scenes/AutopilotTelolet.h"

#include "core/BusElementAssistant.h"
#include "core/TeloletGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"

namespace scenes {

void AutopilotTelolet::OnTriggerEnter(eng::Collider& other) {
    if (auto* group = other.gameObject().GetComponent<game::TeloletGroup>()) {
        crowd_ = *group;
        heardFor_ = 0.0f;
    }
}

void AutopilotTelolet::OnTriggerExit(eng::Collider& other) {
    // Only the remembered crowd's own exit clears it, so leaving an overlapping older zone keeps
    // the newer crowd.
    if (crowd_ && &other.gameObject() == &crowd_->gameObject()) crowd_ = {};
}

void AutopilotTelolet::Update() {
    if (!crowd_ || !crowd_->isActive || crowd_->giveBonus) return;
    heardFor_ += eng::Time::deltaTime;
    if (heardFor_ < kReactSeconds) return;
    auto* bus = GetComponent<game::BusElementAssistant>();
    if (!bus) return;
    const eng::Transform* crowd = crowd_->transform().parent();
    eng::Log("autopilot: the children of " + (crowd ? crowd->gameObject().name : crowd_->name()) +
             " chant; it plays the telolet");
    bus->Telolet1On();
    // Counting starts over, so a crowd still active without its bonus gets another press after the
    // same delay.
    heardFor_ = 0.0f;
}

}  // namespace scenes
