#pragma once
// SIGINT, SIGTERM and SIGHUP ask the game to stop, in a window or headless: the
// handler only notes the signal, and the main loop ends after the frame under
// way, so the scene is disabled and saves exactly as on a clean exit. A second
// signal of the same kind ends the process at once, for a run that no longer
// answers.
namespace app {

class StopSignals {
public:
    // Installs the handlers; call once before the first frame.
    static void Install();
    // True once a stop signal arrived (safe to call every frame).
    static bool Requested();
    // The signal that asked to stop, 0 when none did.
    static int Which();
    // A readable name for the log: "SIGTERM", "SIGINT", "SIGHUP".
    static const char* Name(int signal);
};

}  // namespace app
