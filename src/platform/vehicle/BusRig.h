#pragma once
// Builds the physical intercity bus: a 12 m body on four wheel colliders with
// a CarController tuned for it (about 11 t, 0 to 50 km/h in about 13 s on level
// road, 100 km/h at most). Scenes add the looks; tests drive it as it is.
#include <string_view>

#include "platform/engine/Math.h"

namespace eng {

class CarController;
class Transform;

class BusRig {
public:
    static constexpr float kMass = 11000.0f;        // kg
    static constexpr float kLength = 12.0f;         // m
    static constexpr float kWidth = 2.5f;           // m
    static constexpr float kHeight = 3.4f;          // m, above the object's origin less the wheels' drop
    static constexpr float kWheelRadius = 0.5f;     // m
    static constexpr float kFrontAxle = 3.9f;       // m ahead of the origin
    static constexpr float kRearAxle = -2.9f;       // m behind it
    static constexpr float kTrack = 2.1f;           // m between left and right wheels

    static CarController& Build(std::string_view name, const Vector3& position,
                                const Quaternion& rotation = Quat::identity, Transform* parent = nullptr);
};

}  // namespace eng
