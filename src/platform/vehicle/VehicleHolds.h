#pragma once
// Who holds a vehicle, and why. The passenger door holds the bus while it is
// open, a scripted stop holds the brake, a fuel stop may hold the engine: each
// holder takes a hold under its own reason and later releases that reason
// alone. What the vehicle does follows the whole set, so one holder letting go
// never undoes another's hold (the door closing while a driver still holds
// the brake leaves the brake held).
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// What a hold does to the vehicle while it is taken.
struct HoldEffect {
    bool brake = false;        // the brake input stays at full
    bool cutGas = false;       // the engine drives nothing
    bool takeControl = false;  // nobody's inputs are read and nothing drives

    bool operator==(const HoldEffect&) const = default;
};

class VehicleHolds {
public:
    // Takes the hold named `reason`, or changes what it does if already taken.
    void Take(std::string_view reason, HoldEffect effect);
    // Lets go of the hold named `reason`; false when it was not taken.
    bool Release(std::string_view reason);
    bool IsTaken(std::string_view reason) const;
    bool empty() const { return holds_.empty(); }
    // Every taken hold together: an effect is on while any hold asks for it.
    HoldEffect Combined() const;

private:
    struct Hold {
        std::string reason;
        HoldEffect effect;
    };
    std::vector<Hold> holds_;
};

}  // namespace eng
