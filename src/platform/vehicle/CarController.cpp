/*
 * Turns pedals, steering and direction into wheel torques, brake torques, steer angles and a
 * resisting force, once per physics step. Update gathers the player's inputs at frame rate and
 * FixedUpdate passes the fixed step to Drive, so gasInput, brakeInput and steerInput are where the
 * two meet. Holds cut across both: ApplyHolds turns the combined set into canControl, cutGas and a
 * pinned brake, and KeepHeldBrake is repeated wherever something else may have written the brake.
 * Drive acts on the lists FindWheels builds, so Start and Drive both call it while the wheel list
 * is empty.
 */
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleSettings.h"

namespace eng {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kPedalRise = 3.0f;  // key pedals reach full travel in a third of a second
constexpr float kKmhPerMetrePerSecond = 3.6f;
constexpr float kSecondsPerMinute = 60.0f;
constexpr float kSmallestWheelRadius = 0.05f;  // metres; keeps a mis-set wheel from dividing by zero
constexpr float kGovernorFade = 3.0f;          // km/h below the limit where the engine starts to ease off
constexpr float kAutoReverseSpeed = 2.0f;      // km/h; below it the pedals may change direction
constexpr float kPedalDown = 0.5f;             // a pedal pressed on purpose
constexpr float kPedalUp = 0.05f;              // a pedal let go
constexpr float kStandstillBrake = 0.5f;       // half brake keeps a stopped vehicle from creeping
constexpr float kRollingSpeed = 0.1f;          // m/s below which drag and rolling resistance are left out

}  // namespace

void CarController::Awake() {
    body_ = GetComponent<Rigidbody>();
    if (runEngineAtAwake) engineRunning = true;
}

void CarController::Start() {
    if (wheels_.empty()) FindWheels();
}

// Sorting by position runs only when all four named slots are empty; a single slot set by hand
// turns it off and leaves the others null.
void CarController::FindWheels() {
    wheels_.clear();
    steered_.clear();
    driven_.clear();
    if (!frontLeftWheel && !frontRightWheel && !rearLeftWheel && !rearRightWheel) {
        extraRearWheels.clear();
        for (WheelCollider* w : GetComponentsInChildren<WheelCollider>()) {
            // In the vehicle's own space negative x is left and positive z is front, so a wheel at
            // (-1, 0, 3) is front left. A z of exactly 0 counts as rear.
            const Vector3 local = transform().InverseTransformPoint(w->transform().position());
            Ref<WheelCollider>& slot = local.z > 0.0f ? (local.x < 0.0f ? frontLeftWheel : frontRightWheel)
                                                      : (local.x < 0.0f ? rearLeftWheel : rearRightWheel);
            // The first wheel found in a quarter takes its slot. Later rear ones become extra
            // driven wheels, while a second front one on the same side is left out.
            if (!slot)
                slot = w;
            else if (local.z <= 0.0f)
                extraRearWheels.push_back(w);
        }
    }
    for (const Ref<WheelCollider>& w : {frontLeftWheel, frontRightWheel})
        if (w) steered_.push_back(w);
    for (const Ref<WheelCollider>& w : {rearLeftWheel, rearRightWheel})
        if (w) driven_.push_back(w);
    for (const Ref<WheelCollider>& w : extraRearWheels)
        if (w) driven_.push_back(w);
    // With no rear wheels the front pair both steers and drives.
    if (driven_.empty()) driven_ = steered_;
    wheels_ = steered_;
    // The search keeps a wheel that steers and drives from being listed twice.
    for (const Ref<WheelCollider>& w : driven_)
        if (std::find(wheels_.begin(), wheels_.end(), w) == wheels_.end()) wheels_.push_back(w);
}

void CarController::Update() {
    if (!AIController && canControl) ReadPlayerInput(Time::deltaTime);
    // A hold on the brake alone leaves canControl on, so ReadPlayerInput has just overwritten the
    // brake and it must be pinned again.
    KeepHeldBrake();
}

void CarController::TakeHold(std::string_view reason, HoldEffect effect) {
    holds_.Take(reason, effect);
    ApplyHolds();
}

void CarController::ReleaseHold(std::string_view reason) {
    if (holds_.Release(reason)) ApplyHolds();
}

// Overwrites canControl and cutGas, so a value written to them directly lasts only until the next
// hold is taken or released. The brake is only ever raised here.
void CarController::ApplyHolds() {
    const HoldEffect all = holds_.Combined();
    canControl = !all.takeControl;
    cutGas = all.cutGas;
    brakeHeld_ = all.brake;
    KeepHeldBrake();
}

void CarController::ReadPlayerInput(float dt) {
    if (engineKey != KeyCode::None && Input::GetKeyDown(engineKey)) ToggleEngine();

    const float gasTarget = std::max(Input::GetKey(gasKey) ? 1.0f : 0.0f, Clamp01(touchGasInput));
    const float brakeTarget = std::max(Input::GetKey(brakeKey) ? 1.0f : 0.0f, Clamp01(touchBrakeInput));
    // Pressing ramps up while letting go drops to the target at once. At 60 frames a second the
    // pedal gains 0.05 a frame and is full after about 20.
    gasInput = gasTarget > gasInput ? MoveTowards(gasInput, gasTarget, dt * kPedalRise) : gasTarget;
    brakeInput = brakeTarget > brakeInput ? MoveTowards(brakeInput, brakeTarget, dt * kPedalRise) : brakeTarget;

    // Both keys together cancel to 0 and fall through to the other steering sources, as if neither
    // were pressed.
    const float keySteer = (Input::GetKey(rightKey) ? 1.0f : 0.0f) - (Input::GetKey(leftKey) ? 1.0f : 0.0f);
    if (keySteer != 0.0f) {
        steerInput = MoveTowards(steerInput, keySteer, dt * steerSpeed);
    } else if (VehicleSettings::useTilt) {
        steerInput = Clamp(Input::acceleration().x * VehicleSettings::tiltSensitivity, -1.0f, 1.0f);
    } else if (VehicleSettings::useSteeringWheel) {
        steerInput = Clamp(wheelSteerInput, -1.0f, 1.0f);
    } else {
        steerInput = MoveTowards(steerInput, Clamp(touchSteerInput, -1.0f, 1.0f), dt * steerSpeed);
    }
}

void CarController::FixedUpdate() { Drive(Time::fixedDeltaTime); }

// Does nothing unless StartEngine armed the timer; the engine runs from the step in which the
// timer reaches zero.
void CarController::StepEngineStarter(float dt) {
    if (!engineStarting) return;
    starterTimer_ -= dt;
    if (starterTimer_ > 0.0f) return;
    engineStarting = false;
    engineRunning = true;
}

// The speed tested is the previous step's, since Drive measures it after this call. One pedal must
// be well down and the other up, so pressing both changes nothing.
void CarController::AutoReverse() {
    // A held brake is not the player asking to back up.
    if (!autoReverse || AIController || !canControl || brakeHeld_ || speed > kAutoReverseSpeed) return;
    if (direction == 1 && brakeInput > kPedalDown && gasInput < kPedalUp)
        SetDirection(-1);
    else if (direction == -1 && gasInput > kPedalDown && brakeInput < kPedalUp)
        SetDirection(1);
}

void CarController::Drive(float dt) {
    if (wheels_.empty()) FindWheels();
    if (!body_) body_ = GetComponent<Rigidbody>();
    const WheelCollider* rim = nullptr;
    // The first live driven wheel supplies the radius, and finding one also proves driven_ is not
    // empty for the division further down.
    for (const Ref<WheelCollider>& w : driven_)
        if (w) {
            rim = w.get();
            break;
        }
    if (!body_ || !rim) {
        if (!missingLogged_) Log("vehicle " + gameObject().name + " has no rigid body or no wheels: it cannot drive");
        missingLogged_ = true;
        return;
    }
    StepEngineStarter(dt);
    KeepHeldBrake();  // a driver may have written the brake since the last step
    // Runs before direction is read, so the gearbox and the pedal swap see a change within the
    // same step.
    AutoReverse();

    const Vector3 velocity = body_->velocity();
    // Signed along the nose, negative when rolling back, whereas speed takes the whole velocity
    // and so counts sideways sliding too.
    const float forwardSpeed = glm::dot(velocity, transform().forward());
    speed = Magnitude(velocity) * kKmhPerMetrePerSecond;
    const float radius = std::max(kSmallestWheelRadius, rim->radius);
    // Metres per second over the circumference gives turns per second. At 5 m/s on a 0.5 m wheel
    // that is about 95.5 rpm, or about 1814 engine rpm in first gear (3.8 * 5 = 19).
    const float wheelRPM = forwardSpeed / (kTwoPi * radius) * kSecondsPerMinute;
    gearbox.Step(wheelRPM, direction == 1, dt);
    currentGear = gearbox.gear();
    changingGear = gearbox.changing();
    // Worked out after the gearbox step so it uses the gear now engaged; the floor gives idle
    // speed at rest.
    engineRPM = engineRunning ? std::max(minEngineRPM, std::fabs(wheelRPM) * gearbox.Ratio()) : 0.0f;

    const bool canDrive = engineRunning && !cutGas && canControl;
    float throttle = 0.0f;
    // The brake pedal brakes unless the engine can drive. In reverse with only the gas pressed,
    // canDrive gives throttle 0 and brake 1; with the engine off the same pedals give no braking.
    float brake = Clamp01(brakeInput);
    if (canDrive) {
        throttle = Clamp01(direction == 1 ? gasInput : brakeInput);
        brake = Clamp01(direction == 1 ? brakeInput : gasInput);
    }
    float torque = 0.0f;
    if (throttle > 0.0f && canDrive && !changingGear && engineRPM <= maxEngineRPM) {
        const float limit = direction == 1 ? maxspeed : maxReverseSpeed;
        // With a limit of 100 km/h the factor is 1 up to 97, 0.5 at 98.5 and 0 from 100, so the
        // torque fades out instead of cutting off sharply.
        const float governor = Clamp01((limit - speed) / kGovernorFade);
        // Total for all driven wheels, negative in reverse. Full throttle at 1300 rpm in first
        // gear gives 850 * 19 * 0.85, about 13,728 N·m.
        torque = throttle * EngineTorque(engineRPM) * gearbox.Ratio() * drivetrainEfficiency * governor *
                 float(direction);
        body_->WakeUp();
    }
    // The larger value wins, so a harder press of the brake is kept.
    if (throttle < kPedalUp && speed < holdSpeed) brake = std::max(brake, kStandstillBrake);

    const float lock = SteerLock(speed);
    const float angle = Clamp(steerInput, -1.0f, 1.0f) * lock;
    for (const Ref<WheelCollider>& w : steered_)
        if (w) w->steerAngle = angle;
    for (const Ref<WheelCollider>& w : wheels_) {
        if (!w) continue;
        // Clearing every motor first means wheels outside driven_ stay at zero; the driven ones
        // get their share in the loop after.
        w->motorTorque = 0.0f;
        w->brakeTorque = brake * brakeTorque;
    }
    const float perWheel = torque / float(driven_.size());
    for (const Ref<WheelCollider>& w : driven_)
        if (w) w->motorTorque = perWheel;

    // Near a standstill the sign of forwardSpeed can flip from step to step, and a resisting force
    // would then push the vehicle about.
    if (std::fabs(forwardSpeed) > kRollingSpeed) {
        const float resist = rollingResistance * body_->mass * Magnitude(Physics::gravity()) +
                             airDrag * forwardSpeed * forwardSpeed;
        body_->AddForce(transform().forward() * (forwardSpeed > 0.0f ? -resist : resist));
    }
}

float CarController::SteerLock(float kmh) const {
    // Also avoids dividing by zero. Otherwise the defaults give 20.5 degrees at 35 km/h, halfway
    // between 38 and 3.
    if (highspeedsteerAngleAtspeed <= 0.0f) return highspeedsteerAngle;
    return Lerp(steerAngle, highspeedsteerAngle, kmh / highspeedsteerAngleAtspeed);
}

// The points must be in order of rising rpm, as the first segment ending at or above rpm is used.
// At 2100 rpm the share lies midway between 1.0 and 0.75, so 850 * 0.875 is about 744 N·m. Outside
// the curve the end points' shares hold.
float CarController::EngineTorque(float rpm) const {
    if (torqueCurve.empty()) return maxEngineTorque;
    if (rpm <= torqueCurve.front().x) return maxEngineTorque * torqueCurve.front().y;
    for (size_t i = 1; i < torqueCurve.size(); ++i) {
        const Vector2 a = torqueCurve[i - 1], b = torqueCurve[i];
        if (rpm <= b.x) return maxEngineTorque * Lerp(a.y, b.y, InverseLerp(a.x, b.x, rpm));
    }
    return maxEngineTorque * torqueCurve.back().y;
}

void CarController::StartEngine() {
    // A second call while the starter turns is ignored, so it does not restart the timer.
    if (engineRunning || engineStarting) return;
    if (engineStartDuration <= 0.0f) {
        engineRunning = true;
        return;
    }
    engineStarting = true;
    starterTimer_ = engineStartDuration;
}

void CarController::KillEngine() {
    engineRunning = false;
    // Also cancels a start in progress; otherwise the starter would bring the engine back up.
    engineStarting = false;
}

void CarController::ToggleEngine() {
    if (engineRunning || engineStarting)
        KillEngine();
    else
        StartEngine();
}

void CarController::SetLights(bool on) {
    lightsOn = on;
    for (const Ref<GameObject>& o : lightObjects)
        if (o) o->SetActive(on);
}

// Zero counts as forwards. Reverse drops any shift under way and goes to first gear, and the event
// comes last so listeners see the finished state.
void CarController::SetDirection(int32_t dir) {
    const int32_t was = direction;
    direction = dir < 0 ? -1 : 1;
    if (direction == -1) {
        gearbox.Reset();
        currentGear = 0;
        changingGear = false;
    }
    if (direction != was) OnDirectionChanged.Invoke(direction);
}

void CarController::ResetVehicle(const Vector3& position, const Quaternion& rotation) {
    transform().SetPosition(position);
    transform().SetRotation(rotation);
    if (body_) {
        body_->SetVelocity(Vector3(0.0f));
        body_->SetAngularVelocity(Vector3(0.0f));
    }
    gasInput = brakeInput = steerInput = 0.0f;
    // A hold outlives the reset, so its brake is put back after the inputs are cleared.
    KeepHeldBrake();
    speed = 0.0f;
    SetDirection(1);
    // Needed although SetDirection was just called, because that resets the gearbox only for
    // reverse.
    gearbox.Reset();
    currentGear = 0;
    changingGear = false;
    for (const Ref<WheelCollider>& w : wheels_) {
        if (!w) continue;
        w->motorTorque = w->brakeTorque = w->steerAngle = 0.0f;
    }
}

}  // namespace eng
