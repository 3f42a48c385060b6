#pragma once
// Registers the game's core components as kinds that data can build.
namespace game {
void RegisterCoreKinds();
}
