/*
 * Takes the built-in driver to a fuel pump when the tank runs low and works the station's controls
 * for it. Start gathers the pumps; Update looks for one ahead, slows the bus towards it and, once
 * stopped distance and pump zone agree, hands over to the Refuel routine. While serving_ is set,
 * Update stands aside and the routine owns the bus, giving it back to the AI at its end.
 * lastServed_ then keeps the same pump from being chosen again straight away.
 */
#include "scenes/AutopilotFuel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/BusElementAssistant.h"
#include "core/MoneyManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/CarAI.h"
#include "platform/vehicle/CarController.h"
#include "road/PomBehaviour.h"
#include "road/SPBUManager.h"

namespace scenes {

namespace {

// A map's pump is the zone of its station, named by the feature's id.
std::string Named(const game::PomBehaviour& pump) {
    const eng::Transform* station = pump.transform().parent();
    return station ? station->gameObject().name : pump.gameObject().name;
}

// Serves as the time limit in the waits below, so a hint, panel or engine that never responds
// can't hold the routine for good.
bool Elapsed(float since, float seconds) { return eng::Time::time > since + seconds; }

}  // namespace

void AutopilotFuel::Start() {
    for (eng::GameObject* o : eng::GameObject::FindGameObjectsWithTag(kPumpTag))
        if (auto* pump = o->GetComponent<game::PomBehaviour>()) pumps_.emplace_back(*pump);
    eng::Log("built-in driver: " + std::to_string(pumps_.size()) + " fuel pumps to call at when the tank runs low");
}

// Splits the offset to a pump into distance along the heading and distance to the side. Heading
// (0, 0, 1) and offset (3, 0, 20) give 20 ahead and 3 aside. The first match in list order wins,
// not the nearest, and metres is written only on a match.
game::PomBehaviour* AutopilotFuel::PumpAhead(float& metres) const {
    const eng::Vector3 at = transform().position();
    const eng::Vector3 heading = transform().forward();
    for (const auto& pump : pumps_) {
        if (!pump || pump.get() == lastServed_.get()) continue;
        const eng::Vector3 to = pump->transform().position() - at;
        const float ahead = to.x * heading.x + to.z * heading.z;
        const float aside = std::abs(to.x * heading.z - to.z * heading.x);
        // The small allowance behind the bus keeps a pump selected when the bus rolls slightly
        // past it.
        if (ahead < -kStopWithinMetres || ahead > kLookAheadMetres || aside > kInLaneMetres) continue;
        if (!pump->OnRightSide(heading)) continue;  // the other way's pump
        metres = ahead;
        return pump.get();
    }
    return nullptr;
}

void AutopilotFuel::Update() {
    auto* ai = GetComponent<eng::CarAI>();
    auto* car = GetComponent<eng::CarController>();
    if (serving_ || !ai || !car || !ai->enabled()) return;
    // A pump it has called at is called at again on a later pass, once well behind.
    if (lastServed_ && eng::Distance(lastServed_->transform().position(), transform().position()) > kForgetMetres)
        lastServed_.reset();
    const float tank = game::BusElementAssistant::MaxFuel();
    float metres = 0.0f;
    game::PomBehaviour* pump = game::BusElementAssistant::Fuel() < refuelBelow * tank ? PumpAhead(metres) : nullptr;
    if (!pump) {
        // Drops a slowing hold left from an approach that ended without a stop, so the brake
        // doesn't stay on.
        car->ReleaseHold(kSlowHold);
        return;
    }
    // Brakes while faster than the speed a gentle braking stops from in the way left.
    const float left = std::max(0.0f, metres - kStopWithinMetres);
    // Speed from v = sqrt(2 * a * d), turned into km/h. The creep floor keeps the bus rolling over
    // the last stretch, where the formula falls to zero.
    const float target = std::max(kCreepKmh, kKmhPerMetrePerSecond * std::sqrt(2.0f * kComfortBraking * left));
    ai->maximumSpeed = std::min(cruiseKmh, target);
    if (car->speed > target) car->TakeHold(kSlowHold, eng::HoldEffect{.brake = true});
    else car->ReleaseHold(kSlowHold);
    // Being close enough isn't sufficient: the pump must also report the bus inside its zone.
    if (metres > kStopWithinMetres || !pump->isInside) return;
    car->ReleaseHold(kSlowHold);
    // Set before the routine starts, so the next Update returns early and doesn't compete for the
    // brake or start a second refuel.
    serving_ = pump;
    StartRoutine("Refuel", Refuel());
}

// Slides to the fullest level its share of the balance pays for.
void AutopilotFuel::ChooseWhatTheMoneyCovers() {
    game::SPBUManager* spbu = game::SPBUManager::_Instance.get();
    const float tank = game::BusElementAssistant::MaxFuel();
    if (!spbu || !spbu->amountSlider || !(tank > 0.0f) || spbu->pricePerLitre <= 0) return;
    const float affordable =
        kSpendShare * static_cast<float>(game::MoneyManager::Money()) / static_cast<float>(spbu->pricePerLitre);
    // Takes the smaller of the room above the default level and the litres affordable after the
    // spare. With a tank of 100, a default of 0.2 and 30 litres affordable, min(80, 30) moves the
    // slider to 0.5.
    const float litres = std::max(0.0f, std::min(tank * (1.0f - spbu->defaultValue), affordable - kSpareLitres));
    spbu->amountSlider->SetValue(spbu->defaultValue + litres / tank);
}

eng::Routine AutopilotFuel::Refuel() {
    auto* ai = GetComponent<eng::CarAI>();
    auto* car = GetComponent<eng::CarController>();
    // The AI goes off first so that it doesn't steer or accelerate against the inputs cleared
    // next.
    ai->SetEnabled(false);
    car->gasInput = car->steerInput = 0.0f;
    car->TakeHold(kPumpHold, eng::HoldEffect{.brake = true});
    co_await eng::WaitUntil([car] { return car->speed < kStoppedKmh; });
    const float stopped = eng::Time::time;
    co_await eng::WaitUntil([stopped] {
        const game::SPBUManager* spbu = game::SPBUManager::_Instance.get();
        return (spbu && spbu->spbuWarning && spbu->spbuWarning->activeSelf()) || Elapsed(stopped, kHintSeconds);
    });
    game::SPBUManager* spbu = game::SPBUManager::_Instance.get();
    eng::Button* engine = game::SPBUManager::EngineButton();
    if (spbu && engine && serving_) {
        engine->Press();
        const float off = eng::Time::time;
        co_await eng::WaitUntil([spbu, off] { return spbu->PanelOpen() || Elapsed(off, kPanelSeconds); });
        // Checked again because the wait also ends on its time limit, with no panel to work.
        if (spbu->PanelOpen()) {
            ChooseWhatTheMoneyCovers();
            // Charge and litres are read before paying, for the log line. A panel still open after
            // CheckMoney counts as a refused payment.
            const int32_t charge = spbu->Charge();
            const float litres = spbu->amount;
            spbu->CheckMoney();
            if (spbu->PanelOpen()) {
                spbu->EndTransaction();  // nothing it could pay for
            } else {
                ++refuels;
                char line[160];
                std::snprintf(line, sizeof line, "built-in driver: filled %.2f litres at %s for %d", static_cast<double>(litres),
                              Named(*serving_).c_str(), static_cast<int>(charge));
                eng::Log(line);
            }
            co_await eng::WaitUntil([] { return !game::SPBUManager::Refilling(); });
        }
        // The same button stopped the engine earlier, so it is pressed only when the engine is
        // neither running nor starting.
        if (!car->engineRunning && !car->engineStarting) engine->Press();
        const float on = eng::Time::time;
        co_await eng::WaitUntil([car, on] { return car->engineRunning || Elapsed(on, kEngineSeconds); });
    }
    // Recorded even when nothing was bought, so the bus drives on instead of stopping at this pump
    // again at once.
    lastServed_ = serving_;
    serving_.reset();
    car->ReleaseHold(kPumpHold);
    ai->maximumSpeed = cruiseKmh;
    ai->SetEnabled(true);
}

}  // namespace scenes
