/*
 * Stores a model as a flat list of parts linked by parent index, and turns it into scene objects.
 * Poses and visibility are worked out by walking from a part up to the root, so parent links must
 * not form a loop. Instantiating leaves the model unchanged and hands the same mesh and material
 * pointers to every copy.
 */
#include "world/models/Model.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace game::models {

int32_t Model::Add(ModelPart part) {
    parts.push_back(std::move(part));
    return int32_t(parts.size()) - 1;
}

int32_t Model::Add(std::string partName, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> material,
                   int32_t parent, eng::Vector3 position) {
    ModelPart p;
    p.name = std::move(partName);
    p.mesh = std::move(mesh);
    p.material = std::move(material);
    p.parent = parent;
    p.position = position;
    return Add(std::move(p));
}

// With no mesh, an anchor adds nothing to the triangle count or bounds and gets no renderer, but
// still has a pose and can be a parent.
int32_t Model::Anchor(std::string partName, eng::Vector3 position, int32_t parent, eng::Quaternion rotation) {
    ModelPart p;
    p.name = std::move(partName);
    p.parent = parent;
    p.position = position;
    p.rotation = rotation;
    return Add(std::move(p));
}

// With duplicate names the first part added wins.
int32_t Model::Find(std::string_view part) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == part) return int32_t(i);
    return -1;
}

eng::Vector3 Model::PositionOf(int32_t part) const {
    eng::Vector3 p{0.0f};
    // Each step carries the point into the next parent's frame. A child at zero under a part at
    // (2.9, 0, 1.0) ends at (2.9, 0, 1.0); an index out of range gives the origin.
    for (int32_t i = part; i >= 0 && i < int32_t(parts.size()); i = parts[size_t(i)].parent)
        p = parts[size_t(i)].position + parts[size_t(i)].rotation * p;
    return p;
}

eng::Quaternion Model::RotationOf(int32_t part) const {
    eng::Quaternion q = eng::Quat::identity;
    for (int32_t i = part; i >= 0 && i < int32_t(parts.size()); i = parts[size_t(i)].parent)
        q = parts[size_t(i)].rotation * q;
    return q;
}

bool Model::Shown(int32_t part) const {
    for (int32_t j = part; j >= 0 && j < int32_t(parts.size()); j = parts[size_t(j)].parent)
        if (!parts[size_t(j)].active) return false;
    // An index out of range skips the loop and must still count as not shown.
    return part >= 0 && part < int32_t(parts.size());
}

int32_t Model::triangleCount() const {
    int32_t n = 0;
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].mesh && Shown(int32_t(i))) n += parts[i].mesh->triangleCount();
    return n;
}

eng::Bounds Model::LocalBounds() const {
    bool any = false;
    eng::Vector3 lo{0.0f}, hi{0.0f};
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].mesh || !Shown(int32_t(i))) continue;
        const eng::Bounds& b = parts[i].mesh->bounds();
        const eng::Vector3 at = PositionOf(int32_t(i));
        const eng::Quaternion turn = RotationOf(int32_t(i));
        // The bits of corner choose the signs of x, y and z: 5 is binary 101, giving (+, -, +).
        // All eight are needed because a turned box can reach furthest at any corner.
        for (int corner = 0; corner < 8; ++corner) {
            const eng::Vector3 c = b.center + b.extents * eng::Vector3(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                                                       corner & 4 ? 1.0f : -1.0f);
            const eng::Vector3 p = at + turn * c;
            // The first corner replaces the zero start values; otherwise the origin would always
            // be included. With nothing shown, the box stays zero-sized at the origin.
            lo = any ? glm::min(lo, p) : p;
            hi = any ? glm::max(hi, p) : p;
            any = true;
        }
    }
    eng::Bounds out;
    out.SetMinMax(lo, hi);
    return out;
}

eng::GameObject& Model::Instantiate(std::string_view objectName, eng::Transform* parent) const {
    eng::GameObject& root = eng::GameObject::Create(objectName, parent);
    InstantiateInto(root);
    return root;
}

void Model::InstantiateInto(eng::GameObject& root) const {
    std::vector<eng::GameObject*> made(parts.size(), nullptr);
    for (size_t i = 0; i < parts.size(); ++i) {
        const ModelPart& p = parts[i];
        // Objects are made in list order, so a parent must come before its children; a child
        // listed earlier would hang directly under the root.
        eng::Transform* parent = p.parent >= 0 && made[size_t(p.parent)] ? &made[size_t(p.parent)]->transform()
                                                                           : &root.transform();
        eng::GameObject& o = eng::GameObject::Create(p.name, parent, p.active);
        o.transform().SetLocalPosition(p.position);
        o.transform().SetLocalRotation(p.rotation);
        if (p.mesh) {
            // A swappable part keeps its mesh in the filter and leaves the renderer's own mesh
            // unset, so there is one place to change it.
            if (p.swappable) o.AddComponent<eng::MeshFilter>().sharedMesh = p.mesh;
            auto& r = o.AddComponent<eng::MeshRenderer>();
            if (!p.swappable) r.mesh = p.mesh;
            r.SetSharedMaterial(p.material);
        }
        made[i] = &o;
    }
}

}  // namespace game::models
