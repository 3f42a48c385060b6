#pragma once
// What the player hears of the bus being driven: the diesel following the
// revs (two engine loops pitched to the engine speed and cross-faded, louder
// with revs and throttle, dipping while a gear changes; a slow chug while the
// starter turns it over), the tyres rolling louder and higher with speed and squealing when they slide or lock, the
// brakes rubbing, and the air brake's hiss when the pedal is let go after a
// firm stop. In the cabin view all of it is muffled.
//
// The loops play from sources on a child object, started once; each frame
// only their volume and pitch change, so a warm frame allocates nothing.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class AudioSource;
class CarCamera;
class CarController;
}  // namespace eng

namespace game {

class BusEngineSound : public eng::Component {
public:
    // Engine level = idle share + revs share × revs + throttle share × throttle (full: 1).
    static constexpr float kIdleLevel = 0.35f, kRevLevel = 0.4f, kLoadLevel = 0.25f;
    static constexpr float kShiftDip = 0.45f;  // share of the engine level lost while a gear changes
    static constexpr float kCrankRPM = 250.0f, kCrankLevel = 0.5f;  // the starter turning the engine over
    // Engine speeds (rpm) over which the working engine's loop takes over from the idling one.
    static constexpr float kCrossFadeFrom = 900.0f, kCrossFadeTo = 1700.0f;
    static constexpr float kRollLevel = 0.45f, kRollFullAt = 90.0f;    // tyres: level, km/h where it is full
    static constexpr float kSquealLevel = 0.6f;
    static constexpr float kSlideFrom = 2.0f, kSlideFull = 5.0f;       // m/s sideways: a slide starts, squeals fully
    static constexpr float kLockBrake = 0.8f, kLockFrom = 25.0f;       // brake input and km/h above which wheels lock
    static constexpr float kRubLevel = 0.3f, kRubFullAt = 40.0f;       // brakes: level, km/h where it is full
    static constexpr float kFirmBrake = 0.5f, kReleased = 0.1f;        // brake inputs: a firm press, a let-go pedal
    static constexpr float kHissAfter = 0.6f;  // seconds of firm braking before letting go hisses
    static constexpr float kHissGap = 3.0f;    // seconds at least between two hisses
    static constexpr float kHissVolume = 0.7f;
    static constexpr const char* kHiss = "Bus_Brake";

    // Scene values.
    eng::Ref<eng::CarController> vehicle;  // the object's own when unset
    eng::Ref<eng::CarCamera> cam;          // the view the player has; none is heard from outside
    float cabinVolume = 0.35f;             // share of the outside level heard from the driver's seat
    float volume = 1.0f;                   // the whole bus, outside

    // The loops, made when the component wakes.
    eng::Ref<eng::AudioSource> engineLow, engineHigh, tyreRoll, tyreSqueal, brakeRub;

    void Awake() override;
    void LateUpdate() override;

private:
    eng::AudioSource& Loop(const char* clip);
    void Engine(const eng::CarController& car, float throttle, float dt);
    void Tyres(const eng::CarController& car, float braking);
    void AirBrake(float braking, float dt);

    // Smoothed, so levels glide rather than step from frame to frame.
    float running_ = 0.0f, load_ = 0.0f, dip_ = 0.0f, view_ = 1.0f;
    float firmSeconds_ = 0.0f, sinceHiss_ = kHissGap;
};

}  // namespace game
