#pragma once
// Registers the game's utility components as kinds that data can build.
namespace game {
void RegisterUtilKinds();
}
