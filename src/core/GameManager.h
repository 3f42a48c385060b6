#pragma once
// The meeting point of a drive: static events for the moments more than one
// part of the game reacts to (trips, payments, the police, an empty tank,
// traffic stuck), and the operations that raise them. One lives in each city
// scene; the ticket sequence runs as a routine on it.
#include <string>

#include "core/PassengerWaypoint.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace game {

class GameManager : public eng::Component {
public:
    static inline eng::Ref<GameManager> _Instance;
    // True while the bus is registered as having entered a red-light zone.
    static inline bool masukTilangArea = false;
    // The gathering point of the terminal the bus last drove into.
    static inline eng::Ref<PassengerWaypoint> terminal;

    static inline eng::Event<> OnTransactionStart, OnTransactionEnd;
    static inline eng::Event<> OnTollPaymentStart, OnTollPaymentEnd;
    static inline eng::Event<> OnTripStart, OnTripEnd;
    static inline eng::Event<> OnTilangStart, OnTilangEnd;
    static inline eng::Event<> OnEmptyFuelStart, OnEmptyFuelEnd;
    static inline eng::Event<const std::string&> OnTrafficStuck, OnTrafficEnd;

    static void StartTransaction();
    static void EndTransaction();
    static void StartTrip();
    static void EndTrip();
    static void StartTilang();
    static void EndTilang();
    static void StartEmptyFuel();
    static void EndEmptyFuel();
    static void StartTrafficStuck(const std::string& text);
    static void EndTrafficStuck(const std::string& text);
    static void StartTollPayment();
    static void PaidTollPayment();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    eng::Routine TilangProcess();
};

}  // namespace game
