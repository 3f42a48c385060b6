#pragma once
// The driving screen's two panels, hidden until called for: the settings and
// pause panel (graphics quality, steering method, pedal side, language, sound,
// side mirror, notifications, and resume), and the offer shown while traffic
// is stuck around the bus.
namespace eng {
class GameObject;
}

namespace game {
class UIManager;
}

namespace scenes {

void AddSettingsPanel(game::UIManager& ui, eng::GameObject& root);
void AddTrafficStuckPanel(game::UIManager& ui, eng::GameObject& root);

}  // namespace scenes
