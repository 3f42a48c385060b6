#pragma once
// Registers the widget components as kinds that data can build (ComponentKinds).
namespace eng {
void RegisterUiKinds();
}
