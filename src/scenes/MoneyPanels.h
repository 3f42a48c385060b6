#pragma once
// The money manager's two panels on the driving screen, hidden until called
// for: the balance shown beside a payment dialog, and the popup that says how
// much money is missing with the one pack that covers it (and a close button).
// Both go to the scene's MoneyManager when the screen starts; a scene
// without one logs that and shows neither.
namespace eng {
class GameObject;
}

namespace scenes {

void AddMoneyPanels(eng::GameObject& root);

}  // namespace scenes
