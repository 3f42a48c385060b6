#pragma once
// The fuel station's part of the driving screen: one call after the driving
// screen is built. It adds the station manager (SPBUManager) with its
// purchase panel (the level slider, litres and price, buy and close), the
// hint shown at a pump to switch the engine off, and the fill gauge that
// rides over the bus during a refill; the engine button becomes the one the
// pumps listen to.
namespace game {
class SPBUManager;
class UIManager;
}  // namespace game

namespace scenes {

game::SPBUManager& BuildFuelStationPanel(game::UIManager& hud);

}  // namespace scenes
