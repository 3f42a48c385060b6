#pragma once
// Traffic cars left behind give themselves back, so the cap is spent near the
// player: once a second the car measures how far the main camera is, and
// beyond `farDistance` it schedules its recycle (AIWheelDrive::StartRecycle);
// back within range before then, it cancels the recycle it scheduled. A
// recycle the car scheduled for its own reasons is left alone.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class AIWheelDrive;

class FarRecycle : public eng::Component {
public:
    static constexpr float kEvery = 1.0f;  // seconds between measures
    static constexpr const char* kCheckCall = "FarCheck";

    float farDistance = 200.0f;  // metres: past the haze, out of the player's sight
    float grace = 4.0f;          // seconds far away before the car goes

    // Adds the switch to a car that has none yet (a pooled car keeps it).
    static void On(AIWheelDrive& car);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Check();

    eng::Ref<AIWheelDrive> car_;
    eng::Ref<eng::GameObject> cam_;
    bool scheduled_ = false;
};

}  // namespace game
