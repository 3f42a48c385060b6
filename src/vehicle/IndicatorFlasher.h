#pragma once
// Makes an indicator lamp flash while its object is active, through a looping
// "Blink" animation whose frames switch the lamp's glow on and off and click
// the relay ("Winker_1" on, "Winker_2" off). Every lamp restarts its cycle
// when switched on, so lamps switched on together (the hazards) flash together.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class Animator;
class Renderer;
}  // namespace eng

namespace game {

class IndicatorFlasher : public eng::Component {
public:
    static constexpr const char* kState = "Blink";
    static constexpr float kOnAt = 0.02f;   // normalised times of the cycle
    static constexpr float kOffAt = 0.5f;

    float period = 0.7f;  // seconds per flash
    bool clicks = true;   // one lamp of a side clicks; its flashing part stays silent

    bool lit() const;

    void Awake() override;
    void OnEnable() override;

private:
    void Light(bool on);

    eng::Ref<eng::Animator> animator_;
    eng::Ref<eng::Renderer> glow_;
};

}  // namespace game
