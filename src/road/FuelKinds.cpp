// The fuel station's components, with their scene values and the operations
// a scene's action lists may call (the panel's slider, buy and close buttons).
#include "road/FuelKinds.h"

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "road/PomBehaviour.h"
#include "road/SPBUManager.h"

namespace game {

// Ties each name that scene data uses to a C++ member through a member pointer. The strings are
// separate from the identifiers, so renaming a member leaves its data name as it was, while
// changing a string cuts off data that still uses the old one.
void RegisterFuelKinds() {
    // CalculateAmount must run on slider moves, because CheckMoney charges the centilitres it last
    // stored. ShowAmount and ShowWarning are static and act on the current _Instance. The running
    // state, such as defaultValue and refillTarget, is left out because opening the panel or
    // paying sets it.
    eng::ComponentKinds::Register<SPBUManager>("SPBUManager")
        .Field("pricePerLitre", &SPBUManager::pricePerLitre)
        .Field("durationPerLitre", &SPBUManager::durationPerLitre)
        .Field("engineBtn", &SPBUManager::engineBtn)
        .Field("amountSlider", &SPBUManager::amountSlider)
        .Field("amountLabel", &SPBUManager::amountLabel)
        .Field("priceLabel", &SPBUManager::priceLabel)
        .Field("spbuAmount", &SPBUManager::spbuAmount)
        .Field("spbuWarning", &SPBUManager::spbuWarning)
        .Field("refillImage", &SPBUManager::refillImage)
        .Field("refillGauge", &SPBUManager::refillGauge)
        .Operation("ShowAmount", &SPBUManager::ShowAmount)
        .Operation("ShowWarning", &SPBUManager::ShowWarning)
        .Operation("CalculateAmount", &SPBUManager::CalculateAmount)
        .Operation("CheckMoney", &SPBUManager::CheckMoney)
        .Operation("EndTransaction", &SPBUManager::EndTransaction)
        .Operation("HideRefillImage", &SPBUManager::HideRefillImage);
    // Apart from OnEngineOff, these members are inherited through TriggerCheckSpeed. forward and
    // forwardQ are left out: OnEnable recomputes both from the object's x axis.
    eng::ComponentKinds::Register<PomBehaviour>("PomBehaviour")
        .Field("OnBusStop", &PomBehaviour::OnBusStop)
        .Field("OnBusDrive", &PomBehaviour::OnBusDrive)
        .Field("OnEngineOff", &PomBehaviour::OnEngineOff)
        .Field("speedThreshold", &PomBehaviour::speedThreshold)
        .Field("checkIteration", &PomBehaviour::checkIteration)
        .Operation("CheckBusSpeed", &PomBehaviour::CheckBusSpeed);
}

}  // namespace game
