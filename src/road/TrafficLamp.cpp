/*
 * Keeps the light's state in isRed and lightDuration and drives it from one repeating tick.
 * OnEnable matches the zone to the phase and starts the tick; Start loads the first phase's time,
 * bulbs and labels. Each CountDown takes time off, flips the phase at zero and redraws the labels.
 * OnDisable stops the tick and leaves phase and time as they stand.
 */
#include "road/TrafficLamp.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/GameObject.h"
#include "platform/render/WorldText.h"

namespace game {

namespace {
const eng::Color kRedGlow(1.0f, 0.2f, 0.15f);
const eng::Color kYellowGlow(1.0f, 0.8f, 0.1f);
const eng::Color kGreenGlow(0.25f, 1.0f, 0.45f);
}  // namespace

void TrafficLamp::OnEnable() {
    SetCollider(isRed);
    InvokeRepeating(kCountDown, kTick, kTick, &TrafficLamp::CountDown);
}

void TrafficLamp::OnDisable() { CancelInvoke(kCountDown); }

void TrafficLamp::Start() {
    lightDuration = isRed ? redLightDuration : greenLightDuration;
    SetTrafficLight();
    // Replaces the first phase's length only: with 4 here and 10 s phases, the light flips after
    // four ticks and then runs full phases.
    if (startCountDown > 0.0f) lightDuration = startCountDown;
    ShowCountdown();
}

void TrafficLamp::SetBulbs(std::vector<eng::Ref<eng::GameObject>>& bulbs, bool on, size_t count) {
    for (size_t i = 0; i < count && i < bulbs.size(); ++i)
        if (bulbs[i]) bulbs[i]->SetActive(on);
}

void TrafficLamp::SetTrafficLight() {
    const size_t n = redLights.size();
    SetBulbs(redLights, isRed, n);
    SetBulbs(greenLights, !isRed, n);
    SetBulbs(yellowLights, false, n);
}

void TrafficLamp::SetCollider(bool b) {
    if (collider) collider->SetActive(b);
    if (debugLabel) debugLabel->text = b ? kRedText : kGreenText;
}

void TrafficLamp::ToggleLight() {
    isRed = !isRed;
    SetTrafficLight();
    SetCollider(isRed);
}

void TrafficLamp::CountDown() {
    if (!canCount || !isCountDown) return;
    lightDuration -= kTick;
    if (lightDuration <= 0.0f) {
        // Flips before the reload, so the length picked next is the new phase's; time overshot
        // below zero is dropped.
        ToggleLight();
        lightDuration = isRed ? redLightDuration : greenLightDuration;
    } else if (lightDuration < yellowBelow && !yellowLights.empty() && yellowLights[0] &&
               !yellowLights[0]->activeSelf()) {
        // With yellowBelow at 2, the tick down to 2 leaves yellow dark and the tick down to 1
        // lights it.
        SetBulbs(yellowLights, true, yellowLights.size());
    }
    ShowCountdown();
}

void TrafficLamp::ShowCountdown() {
    if (countdownLabels.empty()) return;
    const bool yellow = lightDuration < yellowBelow && isCountDown;
    const eng::Color& colour = yellow ? kYellowGlow : isRed ? kRedGlow : kGreenGlow;
    char digits[8];
    // Rounds up, so 0.4 s left still reads 1.
    const int seconds = static_cast<int>(std::ceil(lightDuration));
    if (isCountDown && seconds >= 0 && seconds < 1000)
        std::snprintf(digits, sizeof digits, "%d", seconds);
    else
        digits[0] = '\0';  // a light that never changes has nothing to count
    for (eng::Ref<eng::WorldText>& label : countdownLabels) {
        if (!label) continue;
        label->text = digits;
        label->color = colour;
    }
}

}  // namespace game
