#pragma once
// Settings every player-driven vehicle shares: how the player steers when no
// key or gamepad is steering. Neither flag set means the on-screen buttons of
// the steering area.
namespace eng {

struct VehicleSettings {
    static inline bool useSteeringWheel = false;  // the on-screen steering wheel
    static inline bool useTilt = false;           // tilting the device
    static inline float tiltSensitivity = 2.0f;   // steer per g of sideways tilt

    // 0 touch buttons, 1 on-screen steering wheel, 2 tilt.
    static void SetSteerMethod(int method) {
        useSteeringWheel = method == 1;
        useTilt = method == 2;
    }
};

}  // namespace eng
