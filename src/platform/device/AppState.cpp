/*
 * Remembers the last reported focus, pause and quit state and passes a change on, first to the
 * current engine, if there is one, then to the event's listeners.
 */
#include "platform/device/AppState.h"

#include "platform/engine/Engine.h"

namespace eng {

void AppState::ReportFocus(bool focused) {
    if (focused == focus_) return;
    focus_ = focused;
    if (Engine* e = Engine::Current()) e->SetApplicationFocus(focused);
    onFocusChanged.Invoke(focused);
}

void AppState::ReportPause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (Engine* e = Engine::Current()) e->SetApplicationPaused(paused);
    onPauseChanged.Invoke(paused);
}

void AppState::ReportQuit() {
    // The flag is never cleared, so later reports do nothing.
    if (quitting_) return;
    quitting_ = true;
    if (Engine* e = Engine::Current()) e->Quit();
    onQuit.Invoke();
}

}  // namespace eng
