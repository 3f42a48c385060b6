#pragma once
// The wall clock, for things dated in the real world (a gift every three hours).
// Game code reads "now" only here, so tests can freeze it or move it on.
#include <chrono>
#include <cstdint>

namespace eng {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    static int64_t UnixSeconds();
    // Stops the clock at `at`; Advance then moves it.
    static void Freeze(TimePoint at);
    static void Advance(std::chrono::seconds by);
    // Back to the system clock with no offset.
    static void UseSystem();
};

}  // namespace eng
