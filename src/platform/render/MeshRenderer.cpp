/*
 * Picks the mesh to draw and keeps the renderer listed in both the Registry and the RendererIndex
 * while it is enabled.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Registry.h"
#include "platform/render/RendererIndex.h"

namespace eng {

Mesh* MeshRenderer::drawnMesh() const {
    if (mesh) return mesh.get();
    MeshFilter* f = filter_.get();
    return f ? f->sharedMesh.get() : nullptr;
}

const std::vector<MeshRenderer*>& MeshRenderer::all() { return Registry<MeshRenderer>::all(); }

void MeshRenderer::Awake() { filter_ = GetComponent<MeshFilter>(); }

void MeshRenderer::OnEnable() {
    // Covers a filter that was added after this renderer woke.
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    Registry<MeshRenderer>::Add(*this, slot_);
    RendererIndex::Get().Add(*this);
}

void MeshRenderer::OnDisable() {
    Registry<MeshRenderer>::Remove(slot_);
    // Find gives null when no engine is current, so disabling then skips the index.
    if (RendererIndex* index = RendererIndex::Find()) index->Remove(*this);
}

bool MeshRenderer::isInView() const {
    const RendererIndex* index = RendererIndex::Find();
    return index && index->IsVisible(*this);
}

}  // namespace eng
