#pragma once
// The loops a driven vehicle is heard by, synthesised with the rest of the
// bank: a diesel engine made at two engine speeds (played faster or slower to
// follow the revs, and cross-faded between), tyres rolling, tyres squealing,
// and brake shoes rubbing. The one-shots of a bus (door, air brake) are the
// bank's effects.
#include <cstdint>
#include <string_view>

#include "platform/audio/PcmClip.h"
#include "platform/audio/SoundTable.h"

namespace eng {

class DrivingSounds {
public:
    static constexpr std::string_view kEngineLow = "Bus_Engine_Low";    // the engine near idle
    static constexpr std::string_view kEngineHigh = "Bus_Engine_High";  // the engine working hard
    static constexpr std::string_view kTyreRoll = "Bus_Tyre_Roll";
    static constexpr std::string_view kTyreSqueal = "Bus_Tyre_Squeal";
    static constexpr std::string_view kBrakeRub = "Bus_Brake_Rub";

    // The engine speeds (rpm) the two engine loops were made at: played at
    // pitch rpm / this, each sounds the engine at rpm.
    static constexpr float kEngineLowRPM = 800.0f;
    static constexpr float kEngineHighRPM = 1800.0f;
    // A six-cylinder four-stroke fires three times a turn: its note in Hz is rpm / 20.
    static constexpr float kFiringHzPerRPM = 3.0f / 60.0f;

    // Synthesises `info` into `out` when it is one of these sounds.
    static bool Render(const SoundInfo& info, int32_t sampleRate, PcmClip& out);
};

}  // namespace eng
