// The vehicle components a map can build: controllers with their engine,
// gearbox, brakes, steering and keys; AI drivers with their route and
// sensing; routes, brake zones, the follow camera and the visible wheels. The
// inputs and running state are set by drivers, not data.
#include "platform/vehicle/VehicleKinds.h"

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/KeyNames.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/BrakeZone.h"
#include "platform/vehicle/CarAI.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/WaypointsContainer.h"
#include "platform/vehicle/WheelModel.h"

namespace eng {

namespace {

// A gearbox setting, read and set through the controller's gearbox.
template <class V>
auto GearboxGet(V Gearbox::*member) {
    // The member pointer is captured by value, so the accessor stays valid after this function
    // returns. Its plain return type hands out a copy: changing a returned list of ratios does not
    // change the gearbox.
    return [member](const CarController& c) { return c.gearbox.*member; };
}
// V is deduced from the member pointer, so the setter for ratios takes a vector of floats and the
// one for finalDrive takes a float.
template <class V>
auto GearboxSet(V Gearbox::*member) {
    // The value arrives as the setter's own copy and is moved in, which spares the ratios a second
    // copy. It is not checked, and the gear in use and any running shift are untouched. A shorter
    // list is still indexed within bounds because RatioOf clamps the gear: in gear 5 with two
    // ratios left, it uses the second.
    return [member](CarController& c, V v) { c.gearbox.*member = std::move(v); };
}

// Gearbox settings go through Property with a getter and setter because a C++ member pointer
// cannot name a member inside another member; the settings held directly by the controller use
// Field. The direction is offered only through the SetDirection operation, so a change made that
// way also resets the gearbox for reverse and raises the event, which writing the field would
// skip.
void RegisterCarController() {
    // Some entries depend on each other. FindWheels clears extraRearWheels when none of the four
    // named wheels is set, so a list given alone is replaced by sorting. The points of torqueCurve
    // must rise in rpm for EngineTorque to pick the right segment. Values given for canControl and
    // cutGas last only until the first hold is taken, when ApplyHolds overwrites them.
    ComponentKinds::Register<CarController>("CarController")
        .Field("frontLeftWheel", &CarController::frontLeftWheel)
        .Field("frontRightWheel", &CarController::frontRightWheel)
        .Field("rearLeftWheel", &CarController::rearLeftWheel)
        .Field("rearRightWheel", &CarController::rearRightWheel)
        .Field("extraRearWheels", &CarController::extraRearWheels)
        .Field("maxEngineTorque", &CarController::maxEngineTorque)
        .Field("torqueCurve", &CarController::torqueCurve)
        .Field("minEngineRPM", &CarController::minEngineRPM)
        .Field("maxEngineRPM", &CarController::maxEngineRPM)
        .Field("drivetrainEfficiency", &CarController::drivetrainEfficiency)
        .Field("engineStartDuration", &CarController::engineStartDuration)
        .Field("runEngineAtAwake", &CarController::runEngineAtAwake)
        .Property<std::vector<float>>("gearbox.ratios", GearboxGet(&Gearbox::ratios), GearboxSet(&Gearbox::ratios))
        .Property<float>("gearbox.finalDrive", GearboxGet(&Gearbox::finalDrive), GearboxSet(&Gearbox::finalDrive))
        .Property<float>("gearbox.shiftUpRPM", GearboxGet(&Gearbox::shiftUpRPM), GearboxSet(&Gearbox::shiftUpRPM))
        .Property<float>("gearbox.shiftDownRPM", GearboxGet(&Gearbox::shiftDownRPM),
                         GearboxSet(&Gearbox::shiftDownRPM))
        .Property<float>("gearbox.shiftTime", GearboxGet(&Gearbox::shiftTime), GearboxSet(&Gearbox::shiftTime))
        .Field("maxspeed", &CarController::maxspeed)
        .Field("maxReverseSpeed", &CarController::maxReverseSpeed)
        .Field("rollingResistance", &CarController::rollingResistance)
        .Field("airDrag", &CarController::airDrag)
        .Field("brakeTorque", &CarController::brakeTorque)
        .Field("holdSpeed", &CarController::holdSpeed)
        .Field("steerAngle", &CarController::steerAngle)
        .Field("highspeedsteerAngle", &CarController::highspeedsteerAngle)
        .Field("highspeedsteerAngleAtspeed", &CarController::highspeedsteerAngleAtspeed)
        .Field("steerSpeed", &CarController::steerSpeed)
        .Field("gasKey", &CarController::gasKey, KeyNames())
        .Field("brakeKey", &CarController::brakeKey, KeyNames())
        .Field("leftKey", &CarController::leftKey, KeyNames())
        .Field("rightKey", &CarController::rightKey, KeyNames())
        .Field("engineKey", &CarController::engineKey, KeyNames())
        .Field("AIController", &CarController::AIController)
        .Field("canControl", &CarController::canControl)
        .Field("cutGas", &CarController::cutGas)
        .Field("autoReverse", &CarController::autoReverse)
        .Field("lightObjects", &CarController::lightObjects)
        .Operation("StartEngine", &CarController::StartEngine)
        .Operation("KillEngine", &CarController::KillEngine)
        .Operation("ToggleEngine", &CarController::ToggleEngine)
        .Operation("SetLights", &CarController::SetLights)
        .Operation("ToggleLights", &CarController::ToggleLights)
        .Operation("SetDirection", &CarController::SetDirection);
}

// Registers fields and no operations, unlike the controller and the camera, so anything to be
// called by name on this kind would need an Operation entry here.
void RegisterCarAI() {
    // Each entry names a real member, so removing or renaming one in the class stops the build
    // here. The reverse is not caught: a new setting stays out of the registration until a line is
    // added for it.
    ComponentKinds::Register<CarAI>("CarAI")
        .Field("carController", &CarAI::carController)
        .Field("waypointsContainer", &CarAI::waypointsContainer)
        .Field("currentWaypoint", &CarAI::currentWaypoint)
        .Field("nextWaypointPassRadius", &CarAI::nextWaypointPassRadius)
        .Field("obstacleLayers", &CarAI::obstacleLayers)
        .Field("wideRayLength", &CarAI::wideRayLength)
        .Field("tightRayLength", &CarAI::tightRayLength)
        .Field("sideRayLength", &CarAI::sideRayLength)
        .Field("limitSpeed", &CarAI::limitSpeed)
        .Field("maximumSpeed", &CarAI::maximumSpeed)
        .Field("smoothedSteer", &CarAI::smoothedSteer)
        .Field("stuckSpeed", &CarAI::stuckSpeed)
        .Field("stuckTime", &CarAI::stuckTime)
        .Field("reverseTime", &CarAI::reverseTime);
}

// A field holding a key needs KeyNames() as its third argument, as with viewKey here and the
// controller's five keys; the other fields are registered without it.
void RegisterCarCamera() {
    ComponentKinds::Register<CarCamera>("CarCamera")
        .Field("target", &CarCamera::target)
        .Field("startView", &CarCamera::startView)
        .Field("distance", &CarCamera::distance)
        .Field("height", &CarCamera::height)
        .Field("lookHeight", &CarCamera::lookHeight)
        .Field("followSharpness", &CarCamera::followSharpness)
        .Field("orbitAllowed", &CarCamera::orbitAllowed)
        .Field("orbitTouchIndex", &CarCamera::orbitTouchIndex)
        .Field("dragSpeed", &CarCamera::dragSpeed)
        .Field("minPitch", &CarCamera::minPitch)
        .Field("maxPitch", &CarCamera::maxPitch)
        .Field("cabinOffset", &CarCamera::cabinOffset)
        .Field("cabinPoint", &CarCamera::cabinPoint)
        .Field("orbitDistance", &CarCamera::orbitDistance)
        .Field("orbitHeight", &CarCamera::orbitHeight)
        .Field("orbitSpeed", &CarCamera::orbitSpeed)
        .Field("doorOffset", &CarCamera::doorOffset)
        .Field("doorLookAt", &CarCamera::doorLookAt)
        .Field("doorPoint", &CarCamera::doorPoint)
        .Field("fixedViews", &CarCamera::fixedViews)
        .Field("viewKey", &CarCamera::viewKey, KeyNames())
        .Operation("SetView", &CarCamera::SetView)
        .Operation("NextView", &CarCamera::NextView)
        .Operation("ResetCamera", &CarCamera::ResetCamera);
}

}  // namespace

// The three helpers above have internal linkage and are called only from here, so a helper added
// for another kind has no effect until this function calls it.
void RegisterVehicleKinds() {
    RegisterCarController();
    RegisterCarAI();
    RegisterCarCamera();
    ComponentKinds::Register<WaypointsContainer>("WaypointsContainer").Field("waypoints", &WaypointsContainer::waypoints);
    ComponentKinds::Register<BrakeZone>("BrakeZone").Field("targetSpeed", &BrakeZone::targetSpeed);
    // Press and Drag are left out of the operations, and so is the running angle. A
    // maximumSteeringAngle of zero or less makes Update leave the car's wheelSteerInput alone, and
    // centre has to match where the wheel is drawn, since turns are measured round that point.
    ComponentKinds::Register<SteeringWheel>("SteeringWheel")
        .Field("car", &SteeringWheel::car)
        .Field("centre", &SteeringWheel::centre)
        .Field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle)
        .Field("returnSpeed", &SteeringWheel::returnSpeed)
        .Operation("Release", &SteeringWheel::Release)
        .Operation("Reinitialise", &SteeringWheel::Reinitialise);
    // The compiler does not compare the quoted name with the class, so when a block like this is
    // copied for another kind, the string, the template argument and the member pointers must all
    // be changed together.
    ComponentKinds::Register<WheelModel>("WheelModel")
        .Field("wheel", &WheelModel::wheel)
        .Field("modelRotation", &WheelModel::modelRotation);
}

}  // namespace eng
