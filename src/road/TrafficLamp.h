#pragma once
// One traffic light: red and green phases of their own lengths, counted down
// once a second, with the yellow bulbs lit in the last seconds of each phase.
// While red, its red-light zone (`collider`) is active: traffic stops in front
// of it and the ticket detectors below it watch for a bus crossing. A light
// whose `isCountDown` is false stays in its phase.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class WorldText;
}

namespace game {

class TrafficLamp : public eng::Component {
public:
    static constexpr float kTick = 1.0f;               // seconds between countdown steps
    static constexpr const char* kCountDown = "CountDown";
    static constexpr const char* kRedText = "Merah";
    static constexpr const char* kGreenText = "Hijau";

    eng::Ref<eng::GameObject> collider;  // the red-light zone, active exactly while red
    std::vector<eng::Ref<eng::GameObject>> redLights, yellowLights, greenLights;  // bulbs, matched by index
    float redLightDuration = 10.0f;    // seconds
    float greenLightDuration = 10.0f;  // seconds
    float lightDuration = 0.0f;        // seconds left in the phase
    float startCountDown = 0.0f;       // above 0: the first phase's length (lights of one junction are offset so)
    bool isRed = false;
    bool isCountDown = true;  // false: the light stays in its phase
    bool canCount = true;
    eng::Ref<eng::WorldText> debugLabel;  // optional: "Merah" or "Hijau"
    // Seconds left under which the yellow shows (2: in the last second).
    float yellowBelow = 2.0f;
    // Optional: the seconds left, in the colour of the phase, for drivers waiting.
    std::vector<eng::Ref<eng::WorldText>> countdownLabels;

    // Timed, once a second while enabled.
    void CountDown();
    // Red or green bulbs on as the phase says, yellow off.
    void SetTrafficLight();
    void SetCollider(bool b);
    void ToggleLight();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void SetBulbs(std::vector<eng::Ref<eng::GameObject>>& bulbs, bool on, size_t count);
    void ShowCountdown();
};

}  // namespace game
