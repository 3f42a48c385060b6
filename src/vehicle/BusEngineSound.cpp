#include "vehicle/BusEngineSound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/DrivingSounds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"

namespace game {

namespace {

using eng::DrivingSounds;

constexpr float kGlideSeconds = 0.08f;  // how quickly levels follow the bus
constexpr float kViewSeconds = 0.2f;    // and the change between cabin and outside

// Moves `value` towards `target` with time constant `seconds`.
void Glide(float& value, float target, float seconds, float dt) {
    value += (target - value) * (1.0f - std::exp(-dt / seconds));
}

float Ramp(float x, float from, float to) { return std::clamp((x - from) / (to - from), 0.0f, 1.0f); }

}  // namespace

eng::AudioSource& BusEngineSound::Loop(const char* clip) {
    eng::GameObject& o = eng::GameObject::Create(clip, &transform());
    auto& source = o.AddComponent<eng::AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.volume = 0.0f;
    source.Play();
    return source;
}

void BusEngineSound::Awake() {
    if (!vehicle) vehicle = GetComponent<eng::CarController>();
    engineLow = Loop(DrivingSounds::kEngineLow.data());
    engineHigh = Loop(DrivingSounds::kEngineHigh.data());
    tyreRoll = Loop(DrivingSounds::kTyreRoll.data());
    tyreSqueal = Loop(DrivingSounds::kTyreSqueal.data());
    brakeRub = Loop(DrivingSounds::kBrakeRub.data());
}

void BusEngineSound::LateUpdate() {
    const eng::CarController* car = vehicle.get();
    if (!car || !engineLow || !engineHigh || !tyreRoll || !tyreSqueal || !brakeRub) return;
    const float dt = eng::Time::deltaTime;
    // Reversing, the pedals swap roles while the engine drives.
    const bool swapped = car->direction < 0 && car->canControl && !car->cutGas;
    const float throttle = swapped ? car->brakeInput : car->gasInput;
    const float braking = swapped ? car->gasInput : car->brakeInput;
    Glide(view_, cam && cam->IsCabinView() ? cabinVolume : 1.0f, kViewSeconds, dt);
    Engine(*car, car->cutGas ? 0.0f : throttle, dt);
    Tyres(*car, braking);
    AirBrake(braking, dt);
}

// The idling loop gives way to the working one as the revs rise; each plays
// at the pitch that makes it sound the engine's speed.
void BusEngineSound::Engine(const eng::CarController& car, float throttle, float dt) {
    Glide(running_, car.engineRunning ? 1.0f : car.engineStarting ? kCrankLevel : 0.0f, kGlideSeconds, dt);
    Glide(load_, car.changingGear ? 0.0f : throttle, kGlideSeconds, dt);
    Glide(dip_, car.changingGear ? 1.0f : 0.0f, kGlideSeconds * 0.5f, dt);
    const float rpm = car.engineRunning ? std::max(car.engineRPM, car.minEngineRPM) : kCrankRPM;
    const float revs = Ramp(rpm, car.minEngineRPM, car.maxEngineRPM);
    const float level = (kIdleLevel + kRevLevel * revs + kLoadLevel * load_) * (1.0f - kShiftDip * dip_) * running_;
    const float fade = Ramp(rpm, kCrossFadeFrom, kCrossFadeTo) * 1.5707963f;
    engineLow->volume = volume * view_ * level * std::cos(fade);
    engineHigh->volume = volume * view_ * level * std::sin(fade);
    // Both loops follow the revs all the time, silent or not: started together and each holding
    // whole cycles of its firing note, they then stay in step, so the cross-fade never cancels the note.
    engineLow->pitch = rpm / DrivingSounds::kEngineLowRPM;
    engineHigh->pitch = rpm / DrivingSounds::kEngineHighRPM;
}

void BusEngineSound::Tyres(const eng::CarController& car, float braking) {
    const float kmh = car.speed;
    tyreRoll->volume = volume * view_ * kRollLevel * std::pow(Ramp(kmh, 0.0f, kRollFullAt), 0.8f);
    tyreRoll->pitch = 0.7f + 0.6f * Ramp(kmh, 0.0f, 100.0f);

    float sideways = 0.0f;
    if (const eng::Rigidbody* body = car.rigidbody())
        sideways = std::fabs(glm::dot(body->velocity(), car.transform().right()));
    const float locked = braking >= kLockBrake ? Ramp(kmh, kLockFrom, kLockFrom + 30.0f) : 0.0f;
    const float squeal = std::max(Ramp(sideways, kSlideFrom, kSlideFull), locked);
    tyreSqueal->volume = volume * view_ * kSquealLevel * squeal;
    tyreSqueal->pitch = 0.9f + 0.2f * squeal;

    brakeRub->volume = volume * view_ * kRubLevel * braking * Ramp(kmh, 0.0f, kRubFullAt);
    brakeRub->pitch = 0.7f + 0.5f * Ramp(kmh, 0.0f, 60.0f);
}

// The air brake lets out its pressure when the pedal comes up after a firm press.
void BusEngineSound::AirBrake(float braking, float dt) {
    sinceHiss_ += dt;
    if (braking >= kFirmBrake) {
        firmSeconds_ += dt;
        return;
    }
    if (braking > kReleased) return;
    if (firmSeconds_ >= kHissAfter && sinceHiss_ >= kHissGap) {
        eng::Audio::Play(kHiss, volume * view_ * kHissVolume);
        sinceHiss_ = 0.0f;
    }
    firmSeconds_ = 0.0f;
}

}  // namespace game
