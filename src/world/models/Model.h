#pragma once
// A model built once and shared: a small tree of parts, each a mesh with its
// material (one material per renderer) at a local pose, or an empty named
// anchor (a lamp, a strobe, a waypoint). Instantiate makes scene objects that
// all point at the same meshes and materials, so the renderer draws every copy
// of a part as instances of one mesh.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game::models {

struct ModelPart {
    std::string name;
    int32_t parent = -1;  // index of the parent part, -1 for the model's root
    eng::Vector3 position{0.0f};
    eng::Quaternion rotation = eng::Quat::identity;
    std::shared_ptr<eng::Mesh> mesh;  // none: an anchor
    std::shared_ptr<eng::Material> material;
    bool swappable = false;  // the mesh sits in a MeshFilter, so the garage can swap it
    bool active = true;      // lamps and optional parts start hidden
};

class Model {
public:
    std::string name;
    std::vector<ModelPart> parts;

    // Adds a part and returns its index.
    int32_t Add(ModelPart part);
    int32_t Add(std::string name, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> material,
                int32_t parent = -1, eng::Vector3 position = eng::Vec::zero);
    int32_t Anchor(std::string name, eng::Vector3 position, int32_t parent = -1,
                   eng::Quaternion rotation = eng::Quat::identity);

    // -1 when there is no part of that name.
    int32_t Find(std::string_view part) const;
    // Position of a part in the model's frame (its parents' poses applied).
    eng::Vector3 PositionOf(int32_t part) const;
    eng::Quaternion RotationOf(int32_t part) const;
    // Triangles of every part that starts shown.
    int32_t triangleCount() const;
    // The box round every shown part, in the model's frame.
    eng::Bounds LocalBounds() const;
    // Whether the part and every part above it start shown.
    bool Shown(int32_t part) const;

    // Scene objects for the model under `parent` (or at the top level), the root named `objectName`.
    eng::GameObject& Instantiate(std::string_view objectName, eng::Transform* parent = nullptr) const;
    // The parts as children of an existing object (the bus rig carries the physics).
    void InstantiateInto(eng::GameObject& root) const;
};

}  // namespace game::models
