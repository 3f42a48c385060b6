#pragma once
// What the drive has earned so far, trip by trip: counted when a trip ends at
// a terminal (its seated passengers, the distance shown, its pay), and the
// fuel burnt meanwhile (a tank bought full again counts from its new level).
// The run's report line reads it.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace scenes {

struct TripTotals {
    int32_t trips = 0;
    int32_t tripsWithPassengers = 0;
    int32_t passengers = 0;
    double km = 0.0;        // shown kilometres
    double fuelUsed = 0.0;  // litres
    int64_t income = 0;
};

class TripLedger : public eng::Component {
public:
    static inline TripTotals totals;

    // "trips=1 passengers=5 km=41.6 fuel_used=2.6 income=5160"
    static std::string Line();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void TripEnded();
    float lastFuel_ = -1.0f;
};

}  // namespace scenes
