/*
 * Swaps the mesh of the sibling renderer by distance, and attaches itself to that renderer in the
 * index while enabled.
 */
#include "platform/render/LODGroup.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/RendererIndex.h"

namespace eng {

bool LODGroup::Choose(float distance) {
    if (levels.empty()) return false;
    // Past the last distance the last level stays chosen; hiding is left to cullDistance.
    int32_t level = int32_t(levels.size()) - 1;
    for (size_t i = 0; i < levels.size(); ++i)
        if (distance <= levels[i].distance) {
            level = int32_t(i);
            break;
        }
    if (level == current_) return false;
    // Recorded even if no mesh is swapped, so a mesh assigned to the renderer by hand stays until
    // the level changes.
    current_ = level;
    MeshRenderer* r = GetComponent<MeshRenderer>();
    if (!r || r->mesh == levels[size_t(level)].mesh) return false;
    r->mesh = levels[size_t(level)].mesh;
    return true;
}

void LODGroup::OnEnable() {
    if (MeshRenderer* r = GetComponent<MeshRenderer>()) RendererIndex::Get().SetLODGroup(*r, this);
}

void LODGroup::OnDisable() {
    if (MeshRenderer* r = GetComponent<MeshRenderer>())
        if (RendererIndex* index = RendererIndex::Find()) index->SetLODGroup(*r, nullptr);
}

}  // namespace eng
