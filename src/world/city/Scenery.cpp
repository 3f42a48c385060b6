#include "world/city/Scenery.h"

#include "platform/engine/Math.h"

namespace game::city {

void Plant(ChunkGrid& grid, models::StreetKind kind, int variant, const eng::Vector3& position, float headingDegrees) {
    const models::Model& model = models::StreetModels::Get(kind, variant);
    const float yaw = headingDegrees * eng::Deg2Rad;
    const eng::Matrix4 place = GroundFrame(position, {std::sin(yaw), std::cos(yaw)});
    Chunk& chunk = grid.At(position);
    for (int32_t i = 0; i < int32_t(model.parts.size()); ++i) {
        const models::ModelPart& part = model.parts[size_t(i)];
        if (!part.mesh || !part.material || !model.Shown(i)) continue;
        const eng::Matrix4 local = glm::translate(eng::Matrix4(1.0f), model.PositionOf(i)) * glm::toMat4(model.RotationOf(i));
        chunk.Detail(part.material, position.x, position.z).Append(*part.mesh, place * local);
    }
}

models::StreetKind TreeKind(uint32_t seed, bool arterial) {
    // Palms are the costliest model: a few along the arterials only.
    if (arterial && seed % 5 == 0) return models::StreetKind::Palm;
    return seed % 3 == 0 ? models::StreetKind::RainTree : models::StreetKind::Angsana;
}

}  // namespace game::city
