#pragma once
// The zones that catch a bus running a red light, in pairs. An entry zone
// (`isEnter`) lies just past the stop line under the light's red-light zone,
// so it exists only while the light is red: a collider tagged "TrafficLamp"
// (the sensor the bus carries) entering it registers the bus in the hub's
// `masukTilangArea`. The exit zone lies beyond, over the junction: the sensor
// leaving it while the bus is registered stops the bus, the police whistle,
// and 3 s later the bus stands at `tilangSpot` and the hub's ticket begins.
// The registration is cleared when the entry zone that made it goes away (the
// light turned green), so a bus that waited for green is never fined.
#include <cstdint>

#include "core/PlayerDetector.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace game {

class TilangDetector : public PlayerDetector {
public:
    static constexpr const char* kLampTag = "TrafficLamp";
    static constexpr const char* kWhistle = "Police_Peluit";
    // The hold the police keep on the bus until the ticket is settled.
    static constexpr const char* kTilangHold = "tilang";
    static constexpr float kToSpotDelay = 3.0f;  // seconds from the whistle to the bus at the spot
    static constexpr const char* kFineKey = "DendaTilang";
    static constexpr int32_t kDefaultFine = 1000;

    bool isEnter = true;  // true: reacts to entering only; false: to leaving only
    eng::Ref<eng::GameObject> tilangSpot;  // where the caught bus is put
    eng::Vector3 forward{0.0f, 0.0f, 1.0f};  // tilangSpot's up axis in world space, from the first frame
    bool canChangeStatus = false;  // this entry zone set the hub's flag and may clear it

    // The entry zone that registered the bus, while it stands: a junction's
    // exit zones overlap, and the bus goes to the spot beyond the light it ran.
    static inline eng::Ref<TilangDetector> registeredBy;

    // The fine: the preference "DendaTilang", 1000 unless set.
    static int32_t Fine();

    // Scheduled 3 s after the whistle: the bus to the spot, then the hub's ticket.
    void Tilang();
    // The bus to `tilangSpot`, facing along `forward`.
    void SetPlayerVehicle();

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

private:
    void Catch();
    void Release();

    bool holding_ = false;  // this zone stopped the bus and waits for the ticket's end
    eng::Ref<eng::GameObject> catchSpot_;  // where this catch puts the bus
};

}  // namespace game
