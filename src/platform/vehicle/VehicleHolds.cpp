/*
 * Keeps at most one entry per reason, found by a linear search, and merges their effects on
 * request. Nothing merged is stored, so callers must ask for Combined again after a change.
 */
#include "platform/vehicle/VehicleHolds.h"

#include <algorithm>

namespace eng {

void VehicleHolds::Take(std::string_view reason, HoldEffect effect) {
    for (Hold& h : holds_)
        if (h.reason == reason) {
            h.effect = effect;
            return;
        }
    // The entry owns a copy of the text, since the caller's view may not outlive the call.
    holds_.push_back(Hold{std::string(reason), effect});
}

bool VehicleHolds::Release(std::string_view reason) {
    auto it = std::find_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.reason == reason; });
    if (it == holds_.end()) return false;
    holds_.erase(it);
    return true;
}

bool VehicleHolds::IsTaken(std::string_view reason) const {
    return std::any_of(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.reason == reason; });
}

HoldEffect VehicleHolds::Combined() const {
    // Starts with every effect off, so an empty set asks for nothing.
    HoldEffect all;
    for (const Hold& h : holds_) {
        all.brake = all.brake || h.effect.brake;
        all.cutGas = all.cutGas || h.effect.cutGas;
        all.takeControl = all.takeControl || h.effect.takeControl;
    }
    return all;
}

}  // namespace eng
