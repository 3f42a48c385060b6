#pragma once
// Whether the game is in front: the platform reports focus, pause and quit
// here; components hear them through OnApplicationFocus/Pause/Quit and other
// code through the events. A repeated report of the same state is ignored.
#include "platform/engine/Event.h"

namespace eng {

class AppState {
public:
    Event<bool> onFocusChanged;  // true: the game is in front again
    Event<bool> onPauseChanged;  // true: the game went to the background
    Event<> onQuit;

    bool hasFocus() const { return focus_; }
    bool isPaused() const { return paused_; }
    bool quitting() const { return quitting_; }

    void ReportFocus(bool focused);
    void ReportPause(bool paused);
    void ReportQuit();

private:
    bool focus_ = true;
    bool paused_ = false;
    bool quitting_ = false;
};

}  // namespace eng
