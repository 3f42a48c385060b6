#pragma once
// Frame time, as the engine sets it each frame. Scaled values slow with
// timeScale; "unscaled" and "realtime" values do not.
namespace eng {

struct Time {
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline float timeScale = 1.0f;
    static inline float time = 0.0f;
    static inline double timeAsDouble = 0.0;
    static inline float unscaledTime = 0.0f;
    static inline float realtimeSinceStartup = 0.0f;
    static inline double realtimeAsDouble = 0.0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedTime = 0.0f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline bool inFixedTimeStep = false;
    static inline int frameCount = 0;
    static inline int targetFrameRate = 60;

    static void Reset() {
        deltaTime = unscaledDeltaTime = time = unscaledTime = realtimeSinceStartup = fixedTime = 0.0f;
        timeAsDouble = realtimeAsDouble = 0.0;
        timeScale = 1.0f;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 1.0f / 3.0f;
        inFixedTimeStep = false;
        frameCount = 0;
        targetFrameRate = 60;
    }
};

}  // namespace eng
