#pragma once
// Makes an indicator lamp flash while its object is active, through a looping
// "Blink" animation whose frames switch the lamp's glow on and off and, on a
// lamp that has a SeinSound, click the relay (the flashing parts stay
// silent). Every lamp restarts its cycle when switched on, so lamps switched on together (the hazards) flash together.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class Animator;
class Renderer;
}  // namespace eng

namespace game {

class SeinSound;

class IndicatorFlasher : public eng::Component {
public:
    static constexpr const char* kState = "Blink";
    static constexpr float kOnAt = 0.02f;   // normalised times of the cycle
    static constexpr float kOffAt = 0.5f;

    float period = 0.7f;  // seconds per flash

    bool lit() const;

    void Awake() override;
    void OnEnable() override;

private:
    void Light(bool on);

    eng::Ref<eng::Animator> animator_;
    eng::Ref<eng::Renderer> glow_;
    eng::Ref<SeinSound> relay_;
};

}  // namespace game
