#pragma once
// Street furniture and trees: planted into the chunk holding them while the
// ground is built, then made as instances of the street models (every copy of
// a model part shares its mesh, so the renderer draws all the trees of a kind
// as instances of one mesh). Each part is its own static object on the detail
// layer, dropped beyond the detail distance.
#include <cstdint>

#include "platform/engine/Math.h"
#include "world/city/ChunkGrid.h"
#include "world/models/StreetModels.h"

namespace eng { class Transform; }

namespace game::city {

// Plants one model at `position` (its floor), turned `headingDegrees` about y (0 = +z).
void Plant(ChunkGrid& grid, models::StreetKind kind, int variant, const eng::Vector3& position, float headingDegrees);
// Makes the planted model's drawn parts under `parent` (at the origin); returns the triangles they draw.
size_t Instantiate(const Chunk::Planted& plant, eng::Transform& parent, int layer, float cullDistance);
// A tree species for a seed: angsana and rain trees shade the streets, a few palms line the arterials.
models::StreetKind TreeKind(uint32_t seed, bool arterial);

}  // namespace game::city
