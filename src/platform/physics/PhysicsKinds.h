#pragma once
// Registers the physics components as kinds that data can build (ComponentKinds).
namespace eng {
void RegisterPhysicsKinds();
}
