// The core components a scene or map can build, with their scene values and
// the operations its action lists may call ("OnNear calls ToggleDoorButton on
// ../Bus"). Garage items (liveries, materials, bumper meshes) are made in
// code and stay out of data. EasySaveManager keeps no scene state, so it is
// not a kind.
#include "core/CoreKinds.h"

#include "core/BusElementAssistant.h"
#include "core/CheckPoint.h"
#include "core/GameManager.h"
#include "core/HalteBehaviour.h"
#include "core/HumanSpawnPoint.h"
#include "core/IntereriorChair.h"
#include "core/KernekBehaviour.h"
#include "core/MoneyManager.h"
#include "core/NPCAnimation.h"
#include "core/PassengerBehaviour.h"
#include "core/PassengerWaypoint.h"
#include "core/PlayerDetector.h"
#include "core/TerminalBehaviour.h"
#include "core/TeloletKinds.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Projector.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "vehicle/StroboController.h"

namespace game {

namespace {

// Goes on with the builder that RegisterBusElementAssistant opened, taken by reference, so these
// names join the same "BusElementAssistant" kind and no second Register call is made for it. Both
// chains share one set of names: a field or operation added here has to differ from those listed
// in the caller.
void RegisterBusControls(eng::KindBuilder<BusElementAssistant>& bus) {
    // lightIndex goes by the header's numbering, 0 off, 1 low beam, 2 high beam; with kLightModes
    // at 3 the last valid value is 2, and this entry passes no range along with the field, so the
    // data has to keep to it. OnCabinView and OnTopView are not listed as operations, so an action
    // list cannot name them through this kind. CheckLight and SetLampOn each take a bool, which
    // the calling action has to supply.
    bus.Field("wiperAnim", &BusElementAssistant::wiperAnim)
        .Field("extraWiperAnims", &BusElementAssistant::extraWiperAnims)
        .Field("lights", &BusElementAssistant::lights)
        .Field("lightLeft", &BusElementAssistant::lightLeft)
        .Field("lightRight", &BusElementAssistant::lightRight)
        .Field("lightIndex", &BusElementAssistant::lightIndex)
        .Field("lightFlare1", &BusElementAssistant::lightFlare1)
        .Field("lightFlare2", &BusElementAssistant::lightFlare2)
        .Field("sideMirror", &BusElementAssistant::sideMirror)
        .Field("seinKiri", &BusElementAssistant::seinKiri)
        .Field("seinKanan", &BusElementAssistant::seinKanan)
        .Field("binarSeinKiri", &BusElementAssistant::binarSeinKiri)
        .Field("binarSeinKanan", &BusElementAssistant::binarSeinKanan)
        .Field("emergency", &BusElementAssistant::emergency)
        .Field("strobo", &BusElementAssistant::strobo)
        .Field("stroboController", &BusElementAssistant::stroboController)
        .Field("stroboToggle", &BusElementAssistant::stroboToggle)
        .Field("spawnerAdd", &BusElementAssistant::spawnerAdd)
        .Field("spawnerRemove", &BusElementAssistant::spawnerRemove)
        .Field("spawnerLabel", &BusElementAssistant::spawnerLabel)
        .Operation("KlaksonOn", &BusElementAssistant::KlaksonOn)
        .Operation("Telolet1On", &BusElementAssistant::Telolet1On)
        .Operation("Telolet2On", &BusElementAssistant::Telolet2On)
        .Operation("ToggleLight", &BusElementAssistant::ToggleLight)
        .Operation("CheckLight", &BusElementAssistant::CheckLight)
        .Operation("SetLampOn", &BusElementAssistant::SetLampOn)
        .Operation("ToggleWiper", &BusElementAssistant::ToggleWiper)
        .Operation("ToggleSeinKiri", &BusElementAssistant::ToggleSeinKiri)
        .Operation("ToggleSeinKanan", &BusElementAssistant::ToggleSeinKanan)
        .Operation("ToggleEmergency", &BusElementAssistant::ToggleEmergency)
        .Operation("ToggleStrobo", &BusElementAssistant::ToggleStrobo)
        .Operation("SetAirBrake", &BusElementAssistant::SetAirBrake)
        .Operation("SetSpok2", &BusElementAssistant::SetSpok2)
        .Operation("ToggleSpawner", &BusElementAssistant::ToggleSpawner);
}

// Describes the bus in two steps, the trip, door, fuel and garage members here and the driving
// controls in RegisterBusControls. The quoted names are what scene data spells, while the member
// pointers follow the C++ code. Renaming a member is therefore harmless as long as its string
// stays, but changing a string cuts off the scenes and maps that use it.
void RegisterBusElementAssistant() {
    // The builder is kept in a named local, unlike in the other registrations, because it is
    // handed on below as a non-const reference, which a temporary could not bind to.
    auto bus = eng::ComponentKinds::Register<BusElementAssistant>("BusElementAssistant");
    // The order of the stair list matters, since the bus reads it by position: entry 0 is where
    // boarding starts and entry 2 where getting off starts. totalDistance holds raw kilometres, so
    // with kShownPerRawKm at 16 a value of 2.5 stands for 40 shown. ContinueLastSession overwrites
    // totalDistance and teloletCount when it resumes a saved drive. ToggleDoor, ToggleDoorButton
    // and IncreaseTeloletScore are static: they get no component pointer and cannot tell which bus
    // an action named.
    bus.Field("vehicle", &BusElementAssistant::vehicle)
        .Field("cam", &BusElementAssistant::cam)
        .Field("camID", &BusElementAssistant::camID)
        .Field("doorButton", &BusElementAssistant::doorButton)
        .Field("doorAnim", &BusElementAssistant::doorAnim)
        .Field("doorState", &BusElementAssistant::doorState)
        .Field("stair", &BusElementAssistant::stair)
        .Field("chairs", &BusElementAssistant::chairs)
        .Field("driverSeat", &BusElementAssistant::driverSeat)
        .Field("bodySHD", &BusElementAssistant::bodySHD)
        .Field("uiCanvas", &BusElementAssistant::uiCanvas)
        .Field("supirGO", &BusElementAssistant::supirGO)
        .Field("sceneTilangGO", &BusElementAssistant::sceneTilangGO)
        .Field("totalDistance", &BusElementAssistant::totalDistance)
        .Field("distanceIncrement", &BusElementAssistant::distanceIncrement)
        .Field("maxFuel", &BusElementAssistant::maxFuel)
        .Field("fuel", &BusElementAssistant::fuel)
        .Field("fuelImg", &BusElementAssistant::fuelImg)
        .Field("fuelImg2", &BusElementAssistant::fuelImg2)
        .Field("totalChairLabel", &BusElementAssistant::totalChairLabel)
        .Field("totalChairLabel2", &BusElementAssistant::totalChairLabel2)
        .Field("passengerFee", &BusElementAssistant::passengerFee)
        .Field("bonusDistance", &BusElementAssistant::bonusDistance)
        .Field("teloletCount", &BusElementAssistant::teloletCount)
        .Field("velgOffset", &BusElementAssistant::velgOffset)
        .Field("frontBumperMeshFilter", &BusElementAssistant::frontBumperMeshFilter)
        .Field("rearBumperMeshFilter", &BusElementAssistant::rearBumperMeshFilter)
        .Operation("ToggleDoor", &BusElementAssistant::ToggleDoor)
        .Operation("ToggleDoorButton", &BusElementAssistant::ToggleDoorButton)
        .Operation("IncreaseTeloletScore", &BusElementAssistant::IncreaseTeloletScore)
        .Operation("Reset", &BusElementAssistant::Reset)
        .Operation("TerminalStop", &BusElementAssistant::TerminalStop)
        .Operation("DeleteLastSession", &BusElementAssistant::DeleteLastSession);
    // Without this call the kind would still build, but its lights, indicators, wipers, strobe and
    // horns could not be set or called from data.
    RegisterBusControls(bus);
}

// Each operation is given as the bare address of a method. If one of these methods gained an
// overload, its address would become ambiguous and the line would need a cast to pick the intended
// signature; the same holds for the other kinds registered here.
void RegisterMoneyManager() {
    eng::ComponentKinds::Register<MoneyManager>("MoneyManager")
        .Field("money", &MoneyManager::money)
        .Field("moneyLabel", &MoneyManager::moneyLabel)
        .Field("moneyLabel2", &MoneyManager::moneyLabel2)
        .Field("moneyGO", &MoneyManager::moneyGO)
        .Field("notEnoughMoneyGO", &MoneyManager::notEnoughMoneyGO)
        .Field("notEnoughLabel", &MoneyManager::notEnoughLabel)
        .Field("IAPButton", &MoneyManager::IAPButton)
        .Field("permissionPopup", &MoneyManager::permissionPopup)
        .Field("reminderPopup", &MoneyManager::reminderPopup)
        .Operation("GetMoney", &MoneyManager::GetMoney)
        .Operation("BuyMoney", &MoneyManager::BuyMoney)
        .Operation("NotEnoughMoney", &MoneyManager::NotEnoughMoney)
        .Operation("ShowMoney", &MoneyManager::ShowMoney)
        .Operation("HideMoney", &MoneyManager::HideMoney)
        .Operation("Permission", &MoneyManager::Permission);
}

// Clothing materials are made in code with the figures and stay out of data.
void RegisterPassengers() {
    // A waypoint links both ways, with nextTargets as a list and previousTarget as a single
    // reference. When a waypoint is inserted into a path in the data, its neighbours' links in
    // both directions have to be changed with it.
    eng::ComponentKinds::Register<PassengerWaypoint>("PassengerWaypoint")
        .Field("nextTargets", &PassengerWaypoint::nextTargets)
        .Field("targetAngularSpeed", &PassengerWaypoint::targetAngularSpeed)
        .Field("gizmoRadius", &PassengerWaypoint::gizmoRadius)
        .Field("previousTarget", &PassengerWaypoint::previousTarget);
    eng::ComponentKinds::Register<NPCAnimation>("NPCAnimation")
        .Field("clipName", &NPCAnimation::clipName)
        .Field("defaultClip", &NPCAnimation::defaultClip)
        .Operation("Play", &NPCAnimation::Play);
    // SitOnBus is reached in two ways: from an action list through this operation, and directly
    // from SeatPassengers when a drive is resumed. There a passenger has just been spawned from
    // the pool at the bus's position and GetOnBus has not been called, so SitOnBus must not come
    // to depend on a boarding walk before it.
    eng::ComponentKinds::Register<PassengerBehaviour>("PassengerBehaviour")
        .Field("target", &PassengerBehaviour::target)
        .Field("col", &PassengerBehaviour::col)
        .Field("isRandom", &PassengerBehaviour::isRandom)
        .Field("walkSpeed", &PassengerBehaviour::walkSpeed)
        .Field("stairSpeed", &PassengerBehaviour::stairSpeed)
        .Field("renderer", &PassengerBehaviour::renderer)
        .Field("rayPos", &PassengerBehaviour::rayPos)
        .Field("tightRayLength", &PassengerBehaviour::tightRayLength)
        .Field("npcMask", &PassengerBehaviour::npcMask)
        .Operation("GetOnBus", &PassengerBehaviour::GetOnBus)
        .Operation("SitOnBus", &PassengerBehaviour::SitOnBus)
        .Operation("GetOffBus", &PassengerBehaviour::GetOffBus)
        .Operation("RecyclePassenger", &PassengerBehaviour::RecyclePassenger);
}

// The stopping zone alone, the bus stop on it, its waiting places and the conductor.
void RegisterStops() {
    // These four values and CheckBusSpeed are listed again for HalteBehaviour and
    // TerminalBehaviour below. No entry names a base kind, so a value added to the stopping zone
    // has to be added to all three entries before each kind can take it from data.
    eng::ComponentKinds::Register<TriggerCheckSpeed>("TriggerCheckSpeed")
        .Field("OnBusStop", &TriggerCheckSpeed::OnBusStop)
        .Field("OnBusDrive", &TriggerCheckSpeed::OnBusDrive)
        .Field("speedThreshold", &TriggerCheckSpeed::speedThreshold)
        .Field("checkIteration", &TriggerCheckSpeed::checkIteration)
        .Operation("CheckBusSpeed", &TriggerCheckSpeed::CheckBusSpeed);
    eng::ComponentKinds::Register<HumanSpawnPoint>("HumanSpawnPoint")
        .Field("defaultAnimation", &HumanSpawnPoint::defaultAnimation);
    // boardingSide comes with the words the data may use for it. No value is paired with either
    // word, so only their position ties them to the enum: LEFT has to stay first and RIGHT second,
    // in step with the enumerators. The operation name "ToogleDoorButton" has to be spelled just
    // so in action lists, and it is a different operation from the bus's own "ToggleDoorButton".
    eng::ComponentKinds::Register<HalteBehaviour>("HalteBehaviour")
        .Field("OnBusStop", &HalteBehaviour::OnBusStop)
        .Field("OnBusDrive", &HalteBehaviour::OnBusDrive)
        .Field("speedThreshold", &HalteBehaviour::speedThreshold)
        .Field("checkIteration", &HalteBehaviour::checkIteration)
        .Field("spawnPoint", &HalteBehaviour::spawnPoint)
        .Field("maxNPC", &HalteBehaviour::maxNPC)
        .Field("boardingSide", &HalteBehaviour::boardingSide, {"LEFT", "RIGHT"})
        .Field("autoPopulate", &HalteBehaviour::autoPopulate)
        .Operation("CheckBusSpeed", &HalteBehaviour::CheckBusSpeed)
        .Operation("Populate", &HalteBehaviour::Populate)
        .Operation("RecycleNPC", &HalteBehaviour::RecycleNPC)
        .Operation("ToogleDoorButton", &HalteBehaviour::ToogleDoorButton);
    eng::ComponentKinds::Register<KernekBehaviour>("KernekBehaviour")
        .Field("stairWaypoint", &KernekBehaviour::stairWaypoint)
        .Field("doorWaypoint", &KernekBehaviour::doorWaypoint)
        .Field("speed", &KernekBehaviour::speed)
        .Operation("SetKernekTurun", &KernekBehaviour::SetKernekTurun)
        .Operation("SetKernekNaik", &KernekBehaviour::SetKernekNaik)
        .Operation("StopMoving", &KernekBehaviour::StopMoving);
}

// The terminal, the plain player-watching zone and the checkpoint built on it.
void RegisterTerminals() {
    // The first four fields and CheckBusSpeed repeat the TriggerCheckSpeed entry; map,
    // rendevouzPoint, instruction and EndTripHere are the terminal's additions. The data has to
    // use "rendevouzPoint" with this spelling.
    eng::ComponentKinds::Register<TerminalBehaviour>("TerminalBehaviour")
        .Field("OnBusStop", &TerminalBehaviour::OnBusStop)
        .Field("OnBusDrive", &TerminalBehaviour::OnBusDrive)
        .Field("speedThreshold", &TerminalBehaviour::speedThreshold)
        .Field("checkIteration", &TerminalBehaviour::checkIteration)
        .Field("map", &TerminalBehaviour::map)
        .Field("rendevouzPoint", &TerminalBehaviour::rendevouzPoint)
        .Field("instruction", &TerminalBehaviour::instruction)
        .Operation("CheckBusSpeed", &TerminalBehaviour::CheckBusSpeed)
        .Operation("EndTripHere", &TerminalBehaviour::EndTripHere);
    eng::ComponentKinds::Register<PlayerDetector>("PlayerDetector")
        .Field("OnPlayerEnter", &PlayerDetector::OnPlayerEnter)
        .Field("OnPlayerExit", &PlayerDetector::OnPlayerExit)
        .Field("showGizmos", &PlayerDetector::showGizmos)
        .Operation("DebugLog", &PlayerDetector::DebugLog);
    // OnPlayerEnter, OnPlayerExit and showGizmos are inherited from PlayerDetector and listed
    // again so that a checkpoint can take them too. The map value is stored as the last map with
    // each save, so it has to name the city this checkpoint lies in. SaveLocation already runs
    // when the player's bus enters the zone, so OnPlayerEnter need not call it. Called as an
    // operation it skips the IsPlayer test and saves wherever the bus stands, or only logs when
    // there is no bus.
    eng::ComponentKinds::Register<CheckPoint>("CheckPoint")
        .Field("OnPlayerEnter", &CheckPoint::OnPlayerEnter)
        .Field("OnPlayerExit", &CheckPoint::OnPlayerExit)
        .Field("showGizmos", &CheckPoint::showGizmos)
        .Field("map", &CheckPoint::map)
        .Operation("SaveLocation", &CheckPoint::SaveLocation);
}

}  // namespace

// The one function here that other code can call; the helpers above are local to this file. It has
// to run before a scene or map that uses these kinds is built. A new core component needs its
// entry here or in one of the helpers, since nothing registers itself.
void RegisterCoreKinds() {
    RegisterBusElementAssistant();
    RegisterMoneyManager();
    // GameManager takes no scene values, only operations. They come in opening and closing pairs,
    // and the toll pair closes with PaidTollPayment, not with an "End" name like the others.
    eng::ComponentKinds::Register<GameManager>("GameManager")
        .Operation("StartTransaction", &GameManager::StartTransaction)
        .Operation("EndTransaction", &GameManager::EndTransaction)
        .Operation("StartTrip", &GameManager::StartTrip)
        .Operation("EndTrip", &GameManager::EndTrip)
        .Operation("StartTilang", &GameManager::StartTilang)
        .Operation("EndTilang", &GameManager::EndTilang)
        .Operation("StartEmptyFuel", &GameManager::StartEmptyFuel)
        .Operation("EndEmptyFuel", &GameManager::EndEmptyFuel)
        .Operation("StartTrafficStuck", &GameManager::StartTrafficStuck)
        .Operation("EndTrafficStuck", &GameManager::EndTrafficStuck)
        .Operation("StartTollPayment", &GameManager::StartTollPayment)
        .Operation("PaidTollPayment", &GameManager::PaidTollPayment);
    // This "chairs" is the component's own field, while the bus's field of the same name refers to
    // this whole component. On resume the bus seats no more passengers than FreeCount() less
    // Limit(): with 30 free and a limit of 10, a stored count of 25 has only 20 seats to fill.
    eng::ComponentKinds::Register<IntereriorChair>("IntereriorChair")
        .Field("chairs", &IntereriorChair::chairs)
        .Operation("Reset", &IntereriorChair::Reset);
    RegisterPassengers();
    RegisterStops();
    RegisterTerminals();
    // The telolet kinds are listed in a function of their own, declared in TeloletKinds.h, and
    // called from here so that a single call covers them together with the core kinds.
    RegisterTeloletKinds();
}

}  // namespace game
