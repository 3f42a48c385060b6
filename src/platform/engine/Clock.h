#pragma once
// The wall clock, for things dated in the real world (a gift every three hours),
// and the steady clock, for measuring how long engine work takes (the scene
// loader's budget per frame). Game code reads "now" only here, so tests can
// freeze either clock or move it on.
#include <chrono>
#include <cstdint>

namespace eng {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using SteadyPoint = std::chrono::steady_clock::time_point;

    static TimePoint Now();
    static int64_t UnixSeconds();
    // Stops the clock at `at`; Advance then moves it.
    static void Freeze(TimePoint at);
    static void Advance(std::chrono::seconds by);

    // Never jumps back; for durations only.
    static SteadyPoint SteadyNow();
    // Stops the steady clock where it is; AdvanceSteady then moves it (a test
    // stands for work taking time this way).
    static void FreezeSteady();
    static void AdvanceSteady(std::chrono::nanoseconds by);

    // Both clocks back to the system's, with no offset.
    static void UseSystem();
};

}  // namespace eng
