#pragma once
// Registers the fuel station's components as kinds that data can build.
namespace game {
void RegisterFuelKinds();
}
