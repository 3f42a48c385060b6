#pragma once
// Whether the built-in driver plays (halte --autopilot); scenes read it as they build.
namespace scenes {
inline bool autopilot = false;
}
