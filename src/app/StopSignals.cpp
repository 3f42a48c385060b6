#include "app/StopSignals.h"

#include <csignal>

namespace app {

namespace {

// Written by the handler only, as the one async-signal-safe thing it does.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void NoteStopSignal(int signal) { g_stopSignal = signal; }

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = &NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND: the next signal of the kind takes its default action (ends the process).
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int s : kStopSignals) sigaction(s, &action, nullptr);
}

bool StopSignals::Requested() { return g_stopSignal != 0; }

int StopSignals::Which() { return g_stopSignal; }

const char* StopSignals::Name(int signal) {
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

}  // namespace app
