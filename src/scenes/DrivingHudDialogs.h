#pragma once
// The driving screen's dialogs, hidden until their events open them: the
// trip result (what the trip earned, line by line, with continue and the
// video that doubles it), the police ticket, the toll and the empty tank
// (each with pay and a free video). Each sits over a dimmed screen that
// takes every press, so the driving buttons under it wait.
namespace eng {
class GameObject;
}

namespace game {
class UIManager;
}

namespace scenes {

void AddTripDialogs(game::UIManager& ui, eng::GameObject& root);

}  // namespace scenes
