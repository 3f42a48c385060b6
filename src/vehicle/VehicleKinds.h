#pragma once

namespace game {

// The bus effects a scene or map can build.
void RegisterVehicleKinds();

}  // namespace game
