// The bus effects a scene or map can build, with their scene values and the
// operations action lists may call (the garage's "SetVariation 2").
#include "vehicle/VehicleKinds.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/render/Animator.h"
#include "platform/vehicle/CarCamera.h"
#include "vehicle/AudioBehaviour.h"
#include "vehicle/AudioManager.h"
#include "vehicle/LineRenderSmoke.h"
#include "vehicle/SeinSound.h"
#include "vehicle/StrobeFlasher.h"
#include "vehicle/StrobeLightController.h"
#include "vehicle/StroboController.h"
#include "vehicle/WiperSound.h"

namespace game {

// Binds each type to the name that scene data uses, with its settable fields and callable
// operations. The strings are separate from the C++ names, so a member can be renamed freely, but
// changing a string breaks the data that uses it.
void RegisterVehicleKinds() {
    eng::ComponentKinds::Register<StroboController>("StroboController")
        .Field("stroboAnim", &StroboController::stroboAnim)
        .Field("strobeListColor", &StroboController::strobeListColor)
        .Operation("SetVariation", &StroboController::SetVariation);
    // The lamps' layout and colours are made in code with the bus, as the garage items are.
    eng::ComponentKinds::Register<StrobeLightController>("StrobeLightController")
        .Field("maxDecal", &StrobeLightController::maxDecal)
        .Operation("DisplayParticle", &StrobeLightController::DisplayParticle)
        .Operation("HideParticle", &StrobeLightController::HideParticle)
        .Operation("HideAllParticle", &StrobeLightController::HideAllParticle)
        .Operation("RandomColor", &StrobeLightController::RandomColor)
        .Operation("UniformRandomColor", &StrobeLightController::UniformRandomColor)
        .Operation("Mirror", &StrobeLightController::Mirror);
    // `period` is read once, when Awake adds the animation state, so a value set later does not
    // change the flashing. Calling Beat by name takes the same path as an animation event and
    // darkens the lamps first.
    eng::ComponentKinds::Register<StrobeFlasher>("StrobeFlasher")
        .Field("period", &StrobeFlasher::period)
        .Field("lamps", &StrobeFlasher::lamps)
        .Operation("Beat", &StrobeFlasher::Beat);
    // Only the tuning values are listed; the points, velocities and timer are working state that
    // Start and Update fill. Start also corrects the counts, so a `numberOfPoints` of 1 becomes 2.
    eng::ComponentKinds::Register<LineRenderSmoke>("LineRenderSmoke")
        .Field("numberOfPoints", &LineRenderSmoke::numberOfPoints)
        .Field("updateSpeed", &LineRenderSmoke::updateSpeed)
        .Field("riseSpeed", &LineRenderSmoke::riseSpeed)
        .Field("spread", &LineRenderSmoke::spread)
        .Field("currentNumberOfPoints", &LineRenderSmoke::currentNumberOfPoints);
    eng::ComponentKinds::Register<SeinSound>("SeinSound")
        .Operation("Winker1", &SeinSound::Winker1)
        .Operation("Winker2", &SeinSound::Winker2);
    // `cam` may stay unset, as the sound then looks for the player bus's camera at each call.
    eng::ComponentKinds::Register<WiperSound>("WiperSound")
        .Field("cam", &WiperSound::cam)
        .Operation("WiperUp", &WiperSound::WiperUp)
        .Operation("WiperDown", &WiperSound::WiperDown);
    eng::ComponentKinds::Register<AudioBehaviour>("AudioBehaviour")
        .Field("audio", &AudioBehaviour::audio)
        .Operation("Mute", &AudioBehaviour::Mute);
    // `_Instance` is not a field here because Awake fills it.
    eng::ComponentKinds::Register<AudioManager>("AudioManager").Operation("Play", &AudioManager::Play);
}

}  // namespace game
