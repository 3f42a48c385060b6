#include "scenes/AutopilotStops.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/BusElementAssistant.h"
#include "core/GameManager.h"
#include "core/HalteBehaviour.h"
#include "core/PassengerBehaviour.h"
#include "core/TerminalBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/vehicle/CarAI.h"
#include "platform/vehicle/CarController.h"
#include "scenes/TripPlanner.h"
#include "ui/UIManager.h"

namespace scenes {

namespace {

constexpr const char* kBusStopTag = "busStop";  // a map's stops carry their feature kind as their tag

// Every passenger the stop sent is seated, or has given up or refused.
bool BoardingDone(const game::HalteBehaviour& stop) {
    return std::none_of(stop.spawnedNPC.begin(), stop.spawnedNPC.end(),
                        [](const auto& p) { return p && p->isWalk && !p->isDrop; });
}

// A map's stop is the zone of its feature object, named by the feature's id.
std::string Named(const game::TriggerCheckSpeed& stop) {
    const eng::Transform* feature = stop.transform().parent();
    return feature ? feature->gameObject().name : stop.gameObject().name;
}

}  // namespace

void AutopilotStops::Start() {
    for (eng::GameObject* o : eng::GameObject::FindGameObjectsWithTag(kBusStopTag))
        if (auto* stop = o->GetComponent<game::HalteBehaviour>()) halte_.emplace_back(*stop);
    eng::Log("built-in driver: " + std::to_string(halte_.size()) + " bus stops in the city to call at");
}

game::TriggerCheckSpeed* AutopilotStops::StopAhead(float& metres, bool& terminal) const {
    const eng::Vector3 at = transform().position();
    const eng::Vector3 heading = transform().forward();
    auto inLane = [&](const game::TriggerCheckSpeed& zone) {
        const eng::Vector3 to = zone.transform().position() - at;
        const float ahead = to.x * heading.x + to.z * heading.z;
        const float aside = std::abs(to.x * heading.z - to.z * heading.x);
        metres = ahead;
        return ahead >= -kStopWithinMetres && ahead <= kLookAheadMetres && aside <= kInLaneMetres;
    };
    // The trip's terminal, when the way has come to it.
    const TripPlanner* plan = TripPlanner::Instance.get();
    if (plan && plan->targets.size() == 1 && plan->Next()->terminal && plan->Next()->zone) {
        auto* end = static_cast<game::TerminalBehaviour*>(plan->Next()->zone.get());
        const eng::Vector3 f = end->forward;
        if (inLane(*end) && heading.z * f.x - heading.x * f.z > 0.0f) {
            terminal = true;
            return end;
        }
    }
    terminal = false;
    for (const auto& stop : halte_) {
        if (!stop || stop.get() == lastServed_.get()) continue;
        if (!inLane(*stop)) continue;
        if (!stop->OnRightSide(heading)) continue;  // the other way's stop
        return stop.get();
    }
    return nullptr;
}

void AutopilotStops::Update() {
    if (serving_) return;
    auto* ai = GetComponent<eng::CarAI>();
    auto* car = GetComponent<eng::CarController>();
    if (!ai || !car || !ai->enabled()) return;
    // A stop it has called at is called at again on the next lap, once well behind.
    if (lastServed_ && eng::Distance(lastServed_->transform().position(), transform().position()) > kForgetMetres)
        lastServed_.reset();
    float metres = 0.0f;
    bool terminal = false;
    game::TriggerCheckSpeed* stop = StopAhead(metres, terminal);
    if (!stop) {
        ai->maximumSpeed = cruiseKmh;
        car->ReleaseHold(kSlowHold);
        return;
    }
    // Slows as a driver does, to come to a stand at the zone's middle: the
    // speed from which a gentle braking stops in the way left, and brakes
    // while it is faster than that.
    const float left = std::max(0.0f, metres - kStopWithinMetres);
    const float target = std::max(kCreepKmh, kKmhPerMetrePerSecond * std::sqrt(2.0f * kComfortBraking * left));
    ai->maximumSpeed = std::min(cruiseKmh, target);
    if (car->speed > target) car->TakeHold(kSlowHold, eng::HoldEffect{.brake = true});
    else car->ReleaseHold(kSlowHold);
    if (metres > kStopWithinMetres || !stop->isInside) return;
    car->ReleaseHold(kSlowHold);
    approaching_ = stop;
    atTerminal_ = terminal;
    serving_ = true;
    StartRoutine("Serve", Serve());
}

eng::Routine AutopilotStops::Serve() {
    auto* ai = GetComponent<eng::CarAI>();
    auto* car = GetComponent<eng::CarController>();
    game::TriggerCheckSpeed* stop = approaching_.get();
    ai->SetEnabled(false);
    car->gasInput = car->steerInput = 0.0f;
    car->TakeHold(kStopHold, eng::HoldEffect{.brake = true});
    co_await eng::WaitUntil([car] { return car->speed < kStoppedKmh; });
    const float offeredBy = eng::Time::time + kOfferSeconds;
    co_await eng::WaitUntil([offeredBy] {
        return game::BusElementAssistant::doorButtonShown || eng::Time::time > offeredBy;
    });
    if (game::BusElementAssistant::doorButtonShown && approaching_ && atTerminal_) {
        co_await EndTrip();
    } else if (game::BusElementAssistant::doorButtonShown && approaching_) {
        auto* halte = static_cast<game::HalteBehaviour*>(approaching_.get());
        game::BusElementAssistant::ToggleDoor();
        ++stops;
        eng::Log("built-in driver: the door is open at " + Named(*halte) + " for its " +
                 std::to_string(halte->spawnedNPC.size()) + " waiting passengers");
        const float closeBy = eng::Time::time + kStandSeconds;
        co_await eng::NextFrame();
        co_await eng::WaitUntil([this, closeBy] {
            auto* at = static_cast<game::HalteBehaviour*>(approaching_.get());
            return !at || BoardingDone(*at) || eng::Time::time > closeBy;
        });
        if (game::BusElementAssistant::DoorOpen()) game::BusElementAssistant::ToggleDoor();
    } else {
        eng::Log("built-in driver: " + (stop ? Named(*stop) : std::string("a bus stop")) +
                 " offered no door; it drives on");
    }
    if (!atTerminal_) lastServed_ = approaching_;
    approaching_.reset();
    car->ReleaseHold(kStopHold);
    ai->maximumSpeed = cruiseKmh;
    ai->SetEnabled(true);
    serving_ = false;
}

// The door opens on the trip's end: the result shows and the passengers get
// off; once they are off the door closes, and closing the result pays the
// trip out and starts the next one, which the trip planner plans from here.
eng::Routine AutopilotStops::EndTrip() {
    eng::Log("built-in driver: the door is open at " + Named(*approaching_) + "; the trip ends with " +
             std::to_string(game::BusElementAssistant::TotalPassenger()) + " passengers, " +
             std::to_string(static_cast<int>(eng::Time::time)) + " s into the drive");
    const int32_t riders = game::BusElementAssistant::TotalPassenger();
    game::BusElementAssistant::ToggleDoor();
    // They get off one by one (their seats stay counted until the next trip starts).
    co_await eng::Wait(static_cast<float>(riders) * game::BusElementAssistant::kGetOffInterval);
    co_await eng::Wait(kReadSeconds);
    if (game::BusElementAssistant::DoorOpen()) game::BusElementAssistant::ToggleDoor();
    if (game::UIManager::Instance) game::UIManager::Instance->CloseResult();
    else game::GameManager::StartTrip();
}

}  // namespace scenes
