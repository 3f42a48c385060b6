#include "platform/render/MeshRenderer.h"

#include "platform/render/Registry.h"

namespace eng {

Mesh* MeshRenderer::drawnMesh() const {
    if (mesh) return mesh.get();
    MeshFilter* f = filter_.get();
    return f ? f->sharedMesh.get() : nullptr;
}

const std::vector<MeshRenderer*>& MeshRenderer::all() { return Registry<MeshRenderer>::all(); }

void MeshRenderer::Awake() { filter_ = GetComponent<MeshFilter>(); }

void MeshRenderer::OnEnable() {
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    Registry<MeshRenderer>::Add(*this, slot_);
}

void MeshRenderer::OnDisable() { Registry<MeshRenderer>::Remove(slot_); }

}  // namespace eng
