/*
 * Combine gathers the mesh renderers under a root, keeps those Mergeable accepts and sorts them so
 * that equal materials are neighbours. It then walks these runs, and Append copies each run's
 * geometry, in root space, into one mesh drawn by a new child of the root. The sources are
 * disabled only after their geometry is copied, and a disabled renderer is not Mergeable, so a
 * later call does not merge it twice.
 */
#include "platform/render/StaticBatcher.h"

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/LODGroup.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace eng {

namespace {

// Combine leans on these tests: it later dereferences drawnMesh() and the material without
// checking again.
bool Mergeable(const MeshRenderer& r) {
    // Enabled on an active object, awake or not: a scene builder merges before its scene wakes.
    return r.isStatic && r.enabled() && r.gameObject().activeInHierarchy() && r.materials.size() == 1 &&
           r.materials.front() &&
           r.drawnMesh() && !r.drawnMesh()->indices.empty() && !r.GetComponent<LODGroup>();
}

// Appends `source` moved by `toRoot` (renderer space to root space) to `into`.
void Append(Mesh& into, const Mesh& source, const Matrix4& toRoot) {
    // Source indices count from the source's own first vertex: with 100 vertices already here, its
    // index 3 becomes 103.
    const auto base = uint32_t(into.vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: scale (2,1,1) takes
    // (1,1,0) to (0.5,1,0), normalised below.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(toRoot)));
    // A mirroring scale turns the winding over; flip it back so the front stays the front.
    const bool mirrored = glm::determinant(glm::mat3(toRoot)) < 0.0f;
    for (Vertex v : source.vertices) {
        v.position = Vector3(toRoot * Vector4(v.position, 1.0f));
        const Vector3 n = normals * v.normal;
        const float len = glm::length(n);
        // A zero-length result keeps the source normal, as dividing would give NaN.
        v.normal = len > 0.0f ? n / len : v.normal;
        into.vertices.push_back(v);
    }
    // Whole triangles only; one or two leftover indices are dropped.
    for (size_t i = 0; i + 2 < source.indices.size(); i += 3) {
        const uint32_t a = source.indices[i], b = source.indices[i + 1], c = source.indices[i + 2];
        into.indices.push_back(base + a);
        into.indices.push_back(base + (mirrored ? c : b));
        into.indices.push_back(base + (mirrored ? b : c));
    }
}

}  // namespace

StaticBatcher::Result StaticBatcher::Combine(GameObject& root) {
    Result result;
    std::vector<MeshRenderer*> found = root.GetComponentsInChildren<MeshRenderer>();
    std::vector<MeshRenderer*> chosen;
    for (MeshRenderer* r : found)
        if (Mergeable(*r)) chosen.push_back(r);
    // Group by material, keeping the order the renderers were found in.
    std::stable_sort(chosen.begin(), chosen.end(), [](const MeshRenderer* a, const MeshRenderer* b) {
        // Comparing addresses is enough to bring equal materials together, but batch order may
        // differ between runs.
        return a->sharedMaterial() < b->sharedMaterial();
    });
    const Matrix4 rootFromWorld = root.transform().worldToLocalMatrix();
    for (size_t i = 0; i < chosen.size();) {
        // [i, j) becomes one material's run: materials A, A, B give [0, 2), merged, and [2, 3),
        // skipped.
        size_t j = i;
        const std::shared_ptr<Material> material = chosen[i]->sharedMaterialPtr();
        while (j < chosen.size() && chosen[j]->sharedMaterial() == material.get()) ++j;
        if (j - i < 2) {  // one renderer alone gains nothing
            i = j;
            continue;
        }
        auto mesh = Mesh::Create("Combined " + material->name);
        for (size_t k = i; k < j; ++k)
            Append(*mesh, *chosen[k]->drawnMesh(), rootFromWorld * chosen[k]->transform().localToWorldMatrix());
        mesh->MarkChanged();
        GameObject& holder = GameObject::Create("Combined " + material->name, &root.transform());
        holder.layer = root.layer;
        // The vertices are already in root space, so any other local transform would shift the
        // batch off its sources.
        holder.transform().SetLocalPosition(Vector3(0.0f));
        holder.transform().SetLocalRotation(Quaternion(1, 0, 0, 0));
        holder.transform().SetLocalScale(Vector3(1.0f));
        auto& batch = holder.AddComponent<MeshRenderer>();
        batch.isStatic = true;
        batch.mesh = mesh;
        batch.SetSharedMaterial(material);
        result.batches.push_back(&batch);
        for (size_t k = i; k < j; ++k) chosen[k]->SetEnabled(false);
        result.merged += int32_t(j - i);
        i = j;
    }
    return result;
}

}  // namespace eng
