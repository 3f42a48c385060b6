// The bus effects a scene or map can build, with their scene values and the
// operations action lists may call (the garage's "SetVariation 2").
#include "vehicle/VehicleKinds.h"

#include "platform/engine/ComponentKinds.h"
#include "platform/render/Animator.h"
#include "vehicle/StroboController.h"

namespace game {

void RegisterVehicleKinds() {
    eng::ComponentKinds::Register<StroboController>("StroboController")
        .Field("stroboAnim", &StroboController::stroboAnim)
        .Field("strobeListColor", &StroboController::strobeListColor)
        .Operation("SetVariation", &StroboController::SetVariation);
}

}  // namespace game
