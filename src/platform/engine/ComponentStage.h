#pragma once
// Where a component stands in its life. Every change of stage happens in
// Lifecycle.cpp; the rest of the engine only reads it.
//
//   Created --Awake--> Awake --OnEnable--> StartPending --Start--> Running
//                        ^                    |                    |  ^
//                        +----OnDisable-------+     OnDisable -> Stopped
//   any stage --the frame's destruction--> Destroying (OnDestroy if it woke)
#include <cstdint>

namespace eng {

enum class ComponentStage : uint8_t {
    Created,       // attached; waits for an active object and a complete scene
    Awake,         // Awake ran; not active and enabled, never started
    StartPending,  // active and enabled; Start runs before its first Update
    Running,       // active, enabled and started: gets its per-frame calls
    Stopped,       // started once, now inactive or disabled
    Destroying,    // taken by the frame's destruction; freed after every OnDestroy
};

}  // namespace eng
