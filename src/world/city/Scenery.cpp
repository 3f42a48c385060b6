/*
 * Records street models in the chunk that holds them, and later turns each record into scene
 * objects. Plant only stores kind, variant, position and heading; Instantiate reads such a record
 * back, fetches the model and makes one object for each part it can draw.
 */
#include "world/city/Scenery.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/render/LODGroup.h"
#include "platform/render/MeshRenderer.h"

namespace game::city {

void Plant(ChunkGrid& grid, models::StreetKind kind, int variant, const eng::Vector3& position, float headingDegrees) {
    grid.At(position).plants.push_back({kind, variant, position, headingDegrees});
}

size_t Instantiate(const Chunk::Planted& plant, eng::Transform& parent, int layer, float cullDistance) {
    const models::Model& model = models::StreetModels::Get(plant.kind, plant.variant);
    const float yaw = plant.headingDegrees * eng::Deg2Rad;
    // Heading 0 gives the direction (0, 1), which is +z, and 90 degrees gives (1, 0), which is +x.
    const eng::Matrix4 place = GroundFrame(plant.position, {std::sin(yaw), std::cos(yaw)});
    const eng::Quaternion turn = glm::quat_cast(glm::mat3(place));
    size_t triangles = 0;
    for (int32_t i = 0; i < int32_t(model.parts.size()); ++i) {
        const models::ModelPart& part = model.parts[size_t(i)];
        if (!part.mesh || !part.material || !model.Shown(i)) continue;
        // Made switched off, so the renderer is static before the index first sees it.
        eng::GameObject& o = eng::GameObject::Create(part.name, &parent, false);
        o.layer = layer;
        // The part's offset goes through the whole frame, so it turns about the plant's position
        // along with the model.
        o.transform().SetPosition(eng::Vector3(place * eng::Vector4(model.PositionOf(i), 1.0f)));
        o.transform().SetRotation(turn * model.RotationOf(i));
        auto& r = o.AddComponent<eng::MeshRenderer>();
        r.isStatic = true;
        r.mesh = part.mesh;
        r.SetSharedMaterial(part.material);
        // A single level, using the same mesh as the renderer, carries the cull distance.
        o.AddComponent<eng::LODGroup>().levels = {{cullDistance, part.mesh}};
        o.SetActive(true);
        triangles += size_t(part.mesh->triangleCount());
    }
    return triangles;
}

// Seed 15 gives a palm on an arterial but a rain tree elsewhere, since the palm test comes first.
models::StreetKind TreeKind(uint32_t seed, bool arterial) {
    // Palms are the costliest model: a few along the arterials only.
    if (arterial && seed % 5 == 0) return models::StreetKind::Palm;
    return seed % 3 == 0 ? models::StreetKind::RainTree : models::StreetKind::Angsana;
}

}  // namespace game::city
