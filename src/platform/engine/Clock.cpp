/*
 * Serves wall and steady time from the system clocks unless frozen, using file-wide state that
 * every caller shares until UseSystem resets it.
 */
#include "platform/engine/Clock.h"

namespace eng {

static bool g_frozen = false;
static Clock::TimePoint g_frozenAt;
static std::chrono::seconds g_offset{0};
static bool g_steadyFrozen = false;
static Clock::SteadyPoint g_steadyFrozenAt;

Clock::TimePoint Clock::Now() {
    if (g_frozen) return g_frozenAt;
    return std::chrono::system_clock::now() + g_offset;
}

int64_t Clock::UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

void Clock::Freeze(TimePoint at) {
    g_frozen = true;
    g_frozenAt = at;
}

// Frozen at 12:00, advancing 60 seconds reads 12:01 until the next change; running, the seconds
// add up in an offset on system time.
void Clock::Advance(std::chrono::seconds by) {
    if (g_frozen)
        g_frozenAt += by;
    else
        g_offset += by;
}

Clock::SteadyPoint Clock::SteadyNow() {
    return g_steadyFrozen ? g_steadyFrozenAt : std::chrono::steady_clock::now();
}

void Clock::FreezeSteady() {
    // Read before the flag is set, while SteadyNow still gives real time; freezing again keeps the
    // held value.
    g_steadyFrozenAt = SteadyNow();
    g_steadyFrozen = true;
}

void Clock::AdvanceSteady(std::chrono::nanoseconds by) {
    // Ignored while the steady clock runs.
    if (g_steadyFrozen) g_steadyFrozenAt += by;
}

void Clock::UseSystem() {
    g_frozen = false;
    g_offset = std::chrono::seconds{0};
    g_steadyFrozen = false;
}

}  // namespace eng
