#pragma once
// The built-in driver's hand on the telolet button: when the bus drives into
// a crowd's zone and the children chant, it plays the first telolet horn after
// a moment, as a player would, once per chant.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {
class TeloletGroup;
}

namespace scenes {

class AutopilotTelolet : public eng::Component {
public:
    static constexpr float kReactSeconds = 0.8f;  // from hearing the chant to pressing the button

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void Update() override;

private:
    eng::Ref<game::TeloletGroup> crowd_;
    float heardFor_ = 0.0f;
};

}  // namespace scenes
