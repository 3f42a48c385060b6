#pragma once
// A driven vehicle on the physics layer: the Rigidbody on its object and the
// wheel colliders below it. It turns three inputs (gas 0..1, brake 0..1,
// steer -1..1) into engine torque through an automatic gearbox, brake torque
// and a speed-dependent steering lock, each physics step.
//
// Who sets the inputs: a player-driven vehicle reads them each frame from the
// keys (and the gamepad, which the platform maps onto them), the on-screen
// pedals, and the steering source VehicleSettings names; a vehicle with
// `AIController` set leaves them to its driver. With `canControl` off nobody
// overwrites them and nothing drives the wheels.
//
// Who holds the vehicle: code that wants it held (the bus door, a driver
// stopping in a bay) takes a named hold with TakeHold and lets go with ReleaseHold.
// `canControl`, `cutGas` and a full `brakeInput` follow the set of holds
// (VehicleHolds), so two holders cannot undo each other.
//
// Reversing: with `direction` -1 the pedals swap roles while the engine can
// drive, as on an automatic: the brake pedal pushes backwards and the gas
// pedal brakes. When the engine cannot drive (off, gas cut, no control) the
// brake input always brakes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/vehicle/Gearbox.h"
#include "platform/vehicle/VehicleHolds.h"

namespace eng {

class GameObject;
class Rigidbody;
class WheelCollider;

class CarController : public Component {
public:
    // Wheels. When none is set the wheel colliders below the object are
    // sorted by where they sit: front or rear, left or right.
    Ref<WheelCollider> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
    std::vector<Ref<WheelCollider>> extraRearWheels;  // further driven rear axles

    // Engine: torque in N·m at the crankshaft, shaped by `torqueCurve`
    // (engine rpm, share of maxEngineTorque), straight lines between points.
    float maxEngineTorque = 850.0f;
    std::vector<Vector2> torqueCurve{{600.0f, 0.7f}, {1300.0f, 1.0f}, {1800.0f, 1.0f}, {2400.0f, 0.75f}};
    float minEngineRPM = 600.0f;
    float maxEngineRPM = 2400.0f;
    float drivetrainEfficiency = 0.85f;
    float engineStartDuration = 1.0f;  // seconds from the key to a running engine
    bool runEngineAtAwake = true;
    Gearbox gearbox;

    // Limits, km/h, and resistance to motion.
    float maxspeed = 100.0f;
    float maxReverseSpeed = 20.0f;
    float rollingResistance = 0.01f;  // share of the weight
    float airDrag = 3.4f;             // N per (m/s)^2

    // Brakes: N·m per wheel at full brake input.
    float brakeTorque = 9000.0f;
    // Below this speed, with no pedal pushing, the brakes hold the vehicle still.
    float holdSpeed = 1.5f;

    // Steering: the lock falls from steerAngle at rest to highspeedsteerAngle
    // at highspeedsteerAngleAtspeed and beyond.
    float steerAngle = 38.0f;
    float highspeedsteerAngle = 3.0f;
    float highspeedsteerAngleAtspeed = 70.0f;
    float steerSpeed = 2.5f;  // how fast key and button steering moves, per second

    // Inputs.
    float gasInput = 0.0f;
    float brakeInput = 0.0f;
    float steerInput = 0.0f;
    // Written by on-screen controls: the pedals, the steering area's buttons
    // (-1, 0 or 1) and the on-screen steering wheel (-1..1).
    float touchGasInput = 0.0f;
    float touchBrakeInput = 0.0f;
    float touchSteerInput = 0.0f;
    float wheelSteerInput = 0.0f;
    // Keyboard controls (the platform maps gamepad controls onto them).
    KeyCode gasKey = KeyCode::W, brakeKey = KeyCode::S, leftKey = KeyCode::A, rightKey = KeyCode::D;
    KeyCode engineKey = KeyCode::None;  // toggles the engine when set

    // Control. canControl and cutGas follow the holds once any hold has been
    // taken; take a hold rather than writing them.
    bool AIController = false;  // a driver component sets the inputs
    bool canControl = true;     // off: inputs are left alone and nothing drives
    bool cutGas = false;        // on: the engine drives nothing
    // Shift between forwards and reverse by the pedals when nearly stopped
    // (hold brake to reverse, gas to go forwards again), for key driving; a
    // vehicle under an AI driver leaves the direction to it.
    bool autoReverse = false;

    // Lights: shown while on.
    std::vector<Ref<GameObject>> lightObjects;

    // State, read by the game (and set directly by stand-ins).
    float speed = 0.0f;              // km/h, always positive
    int32_t direction = 1;           // 1 forwards, -1 reverse
    int32_t currentGear = 0;         // 0 is first gear
    bool changingGear = false;
    float engineRPM = 0.0f;
    bool engineRunning = false;
    bool engineStarting = false;     // the starter is turning; running in engineStartDuration
    bool lightsOn = false;

    // Raised with the new direction each time it changes (a gear lever's icon follows it).
    Event<int32_t> OnDirectionChanged;

    // Takes the hold named `reason` (or changes what it does). Called by the
    // bus door and by built-in drivers that stop the vehicle.
    void TakeHold(std::string_view reason, HoldEffect effect);
    // Lets go of `reason`'s hold; every other hold stays. When the last brake
    // hold goes the brake input is left where it is: whoever drives next sets it.
    void ReleaseHold(std::string_view reason);
    bool IsHeld(std::string_view reason) const { return holds_.IsTaken(reason); }
    // Some hold keeps the brake at full: drivers leave the brake input alone.
    bool BrakeHeld() const { return brakeHeld_; }

    void StartEngine();
    void KillEngine();
    void ToggleEngine();
    void SetLights(bool on);
    void ToggleLights() { SetLights(!lightsOn); }
    // Drive direction from a gear lever: 1 forwards, -1 reverse.
    void SetDirection(int32_t dir);
    // Places the vehicle, still: no motion, no inputs, first gear, forwards.
    void ResetVehicle(const Vector3& position, const Quaternion& rotation);

    // The lock for a speed, degrees.
    float SteerLock(float kmh) const;
    // Crankshaft torque at an engine speed, N·m, before the throttle.
    float EngineTorque(float rpm) const;

    Rigidbody* rigidbody() const { return body_.get(); }
    // Every wheel, front ones first; empty until the vehicle has woken.
    const std::vector<Ref<WheelCollider>>& allWheels() const { return wheels_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

protected:
    // One physics step of the drive; stand-ins replace it.
    virtual void Drive(float dt);
    void StepEngineStarter(float dt);

private:
    void FindWheels();
    void ReadPlayerInput(float dt);
    void AutoReverse();
    // Sets canControl, cutGas and a held brake from the set of holds.
    void ApplyHolds();
    void KeepHeldBrake() {
        if (brakeHeld_) brakeInput = 1.0f;
    }

    Ref<Rigidbody> body_;
    std::vector<Ref<WheelCollider>> wheels_;
    std::vector<Ref<WheelCollider>> steered_;
    std::vector<Ref<WheelCollider>> driven_;
    VehicleHolds holds_;
    bool brakeHeld_ = false;
    float starterTimer_ = 0.0f;
    bool missingLogged_ = false;
};

}  // namespace eng
