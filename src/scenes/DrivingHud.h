#pragma once
// The driving screen every driving scene puts over its 3D view: one call with
// the player's bus, after the bus (and its follow camera) are built. It makes
// the canvas "DrivingHud" with its UIManager: the pedals, the steering area
// and wheel, the gear lever and drive-direction indicator, the dashboard
// (speedometer, fuel gauge, passenger counter, indicators and hazards), the
// driver indicator shown in the cabin view, the bus's buttons (horn,
// telolets, lights, wipers, strobe, door, engine), the camera, transparency,
// dashboard and pause buttons, the settings panel, the traffic-stuck panel,
// the trip result and payment dialogs, and the money manager's panels.
// The bus's fuel gauges become the screen's.
namespace eng {
class GameObject;
}

namespace game {
class UIManager;
}

namespace scenes {

game::UIManager& BuildDrivingHud(eng::GameObject& bus);

}  // namespace scenes
