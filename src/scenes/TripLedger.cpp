/*
 * Adds up what the trips bring and use. Trip figures are read from BusElementAssistant once per
 * OnTripEnd, while fuel is gathered from frame to frame in Update; Line prints the sums.
 */
#include "scenes/TripLedger.h"

#include <cstdio>

#include "core/BusElementAssistant.h"
#include "core/GameManager.h"

namespace scenes {

std::string TripLedger::Line() {
    char line[160];
    std::snprintf(line, sizeof line, "trips=%d passengers=%d km=%.1f fuel_used=%.1f income=%lld", totals.trips,
                  totals.passengers, totals.km, totals.fuelUsed, static_cast<long long>(totals.income));
    return line;
}

void TripLedger::OnEnable() { game::GameManager::OnTripEnd.Add(this, &TripLedger::TripEnded); }
void TripLedger::OnDisable() { game::GameManager::OnTripEnd.Remove(this, &TripLedger::TripEnded); }

void TripLedger::Start() { totals = {}; }

// Raised as the door opens at the terminal, while the passengers still sit.
void TripLedger::TripEnded() {
    using game::BusElementAssistant;
    const int32_t seated = BusElementAssistant::TotalPassenger();
    ++totals.trips;
    if (seated > 0) ++totals.tripsWithPassengers;
    totals.passengers += seated;
    totals.km += BusElementAssistant::TotalDistance();
    // Widening the first term makes the whole sum run in 64 bits.
    totals.income += static_cast<int64_t>(BusElementAssistant::PassengerBonus()) + BusElementAssistant::DistanceBonus() +
                     BusElementAssistant::TeloletBonus();
}

void TripLedger::Update() {
    const float fuel = game::BusElementAssistant::Fuel();
    // Only a falling level counts: 50 to 48 adds 2, while a refill from 48 to 60 adds nothing and
    // becomes the new level to compare with.
    if (lastFuel_ > fuel) totals.fuelUsed += lastFuel_ - fuel;
    lastFuel_ = fuel;
}

}  // namespace scenes
