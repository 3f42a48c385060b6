#pragma once
// Registers the vehicle components as kinds that data can build (ComponentKinds).
namespace eng {
void RegisterVehicleKinds();
}
