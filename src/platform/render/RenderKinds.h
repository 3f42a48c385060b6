#pragma once
// Registers the rendering components as kinds that data can build (ComponentKinds).
namespace eng {
void RegisterRenderKinds();
}
