/*
 * Swaps a shared mesh for a private clone on demand; assigning another sharedMesh later makes the
 * next call clone again.
 */
#include "platform/render/MeshFilter.h"

#include "platform/render/MeshRenderer.h"

namespace eng {

Mesh* MeshFilter::mesh() {
    if (!sharedMesh) sharedMesh = Mesh::Create();
    if (sharedMesh != owned_) {
        owned_ = sharedMesh->Clone();
        sharedMesh = owned_;
    }
    return owned_.get();
}

void MeshFilter::Awake() {
    if (auto* r = GetComponent<MeshRenderer>()) r->filter_ = this;
}

}  // namespace eng
