#pragma once

namespace game {

// The interface components a scene or map can build.
void RegisterGameUiKinds();

}  // namespace game
