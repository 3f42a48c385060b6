/*
 * Ties text names to the members of three component classes. Each Register call opens a chain in
 * which Field pairs a name with a data member and Operation pairs one with a method. The names are
 * plain strings, so the compiler can't notice when a renamed member and its text drift apart.
 */
#include "road/TrafficLampKinds.h"

#include "platform/engine/ComponentKinds.h"
#include "platform/render/WorldText.h"
#include "road/PoliceBehaviour.h"
#include "road/TilangDetector.h"
#include "road/TrafficLamp.h"
#include "traffic/Waypoint.h"
#include "core/NPCAnimation.h"

namespace game {

void RegisterTrafficLampKinds() {
    // Start overwrites lightDuration from the phase lengths, so a value given for it doesn't last;
    // startCountDown is the field that shifts the first phase.
    eng::ComponentKinds::Register<TrafficLamp>("TrafficLamp")
        .Field("collider", &TrafficLamp::collider)
        .Field("redLights", &TrafficLamp::redLights)
        .Field("yellowLights", &TrafficLamp::yellowLights)
        .Field("greenLights", &TrafficLamp::greenLights)
        .Field("redLightDuration", &TrafficLamp::redLightDuration)
        .Field("greenLightDuration", &TrafficLamp::greenLightDuration)
        .Field("lightDuration", &TrafficLamp::lightDuration)
        .Field("startCountDown", &TrafficLamp::startCountDown)
        .Field("isRed", &TrafficLamp::isRed)
        .Field("isCountDown", &TrafficLamp::isCountDown)
        .Field("canCount", &TrafficLamp::canCount)
        .Field("debugLabel", &TrafficLamp::debugLabel)
        .Field("yellowBelow", &TrafficLamp::yellowBelow)
        .Field("countdownLabels", &TrafficLamp::countdownLabels)
        .Operation("CountDown", &TrafficLamp::CountDown)
        .Operation("SetTrafficLight", &TrafficLamp::SetTrafficLight)
        .Operation("SetCollider", &TrafficLamp::SetCollider)
        .Operation("ToggleLight", &TrafficLamp::ToggleLight);
    // OnPlayerEnter, OnPlayerExit, showGizmos and DebugLog are inherited rather than declared in
    // TilangDetector itself. The state of a running catch, holding_ and catchSpot_, is private and
    // gets no name here. Start replaces forward whenever tilangSpot is set.
    eng::ComponentKinds::Register<TilangDetector>("TilangDetector")
        .Field("OnPlayerEnter", &TilangDetector::OnPlayerEnter)
        .Field("OnPlayerExit", &TilangDetector::OnPlayerExit)
        .Field("showGizmos", &TilangDetector::showGizmos)
        .Field("isEnter", &TilangDetector::isEnter)
        .Field("tilangSpot", &TilangDetector::tilangSpot)
        .Field("forward", &TilangDetector::forward)
        .Field("canChangeStatus", &TilangDetector::canChangeStatus)
        .Operation("Tilang", &TilangDetector::Tilang)
        .Operation("SetPlayerVehicle", &TilangDetector::SetPlayerVehicle)
        .Operation("DebugLog", &TilangDetector::DebugLog);
    // Fields only: this kind gets no named operations.
    eng::ComponentKinds::Register<PoliceBehaviour>("PoliceBehaviour")
        .Field("anim", &PoliceBehaviour::anim)
        .Field("target", &PoliceBehaviour::target)
        .Field("speed", &PoliceBehaviour::speed)
        .Field("canMove", &PoliceBehaviour::canMove);
}

}  // namespace game
