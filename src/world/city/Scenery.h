#pragma once
// Street furniture and trees baked into a chunk's detail meshes: the model's
// parts are copied in place (one merged mesh per material per chunk), so a
// street of trees costs a draw or two, not one per tree.
#include "platform/engine/Math.h"
#include "world/city/ChunkGrid.h"
#include "world/models/StreetModels.h"

namespace game::city {

// Puts one copy of the model at `position` (its floor), turned `headingDegrees` about y (0 = +z).
void Plant(ChunkGrid& grid, models::StreetKind kind, int variant, const eng::Vector3& position, float headingDegrees);
// A tree species for a seed: angsana and rain trees shade the streets, a few palms line the arterials.
models::StreetKind TreeKind(uint32_t seed, bool arterial);

}  // namespace game::city
