/*
 * Runs the engine's and the game's kind registrations in one pass, then gives bus stops their
 * source of passengers.
 */
#include "scenes/SceneKinds.h"

#include "core/CoreKinds.h"
#include "core/HalteBehaviour.h"
#include "platform/audio/AudioKinds.h"
#include "platform/physics/PhysicsKinds.h"
#include "platform/render/RenderKinds.h"
#include "platform/ui/UiKinds.h"
#include "platform/vehicle/VehicleKinds.h"
#include "road/FuelKinds.h"
#include "road/TrafficLampKinds.h"
#include "scenes/PassengerFigures.h"
#include "ui/UiKinds.h"
#include "traffic/TrafficKinds.h"
#include "util/UtilKinds.h"
#include "vehicle/VehicleKinds.h"
#include "world/map/MapKinds.h"

namespace scenes {

void RegisterKinds() {
    // The initialiser of a function-local static runs on the first call, and concurrent callers
    // wait until it finishes. Nothing called inside may call RegisterKinds again: re-entering the
    // initialiser is undefined behaviour.
    static const bool registered = [] {
        eng::RegisterPhysicsKinds();
        eng::RegisterRenderKinds();
        eng::RegisterAudioKinds();
        eng::RegisterVehicleKinds();
        eng::RegisterUiKinds();
        game::RegisterTrafficKinds();
        game::RegisterCoreKinds();
        game::RegisterFuelKinds();
        game::RegisterTrafficLampKinds();
        game::RegisterUtilKinds();
        game::RegisterVehicleKinds();
        game::RegisterGameUiKinds();
        game::map::RegisterMapKinds();
        // Bus stops fill with the scenes' passenger figures.
        game::HalteBehaviour::Passenger = [] { return &RandomPassenger(); };
        // Reports no success or failure; it just gives the static a value to hold.
        return true;
    }();
    (void)registered;
}

}  // namespace scenes
