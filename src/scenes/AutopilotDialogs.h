#pragma once
// The built-in driver (--autopilot) answers the driving screen's dialogs as a
// player would, after reading each for a moment: it continues after a trip
// result, buys the rescue fuel when the tank runs dry, and pays a ticket or a
// toll, watching a video instead when the money is short.
namespace eng {
class GameObject;
}

namespace scenes {

// Adds the answers to the driving screen's `root` when the built-in driver plays.
void AddAutopilotDialogAnswers(eng::GameObject& root);

}  // namespace scenes
