#pragma once
// The drawer of a figure's body. Headless it draws its mesh like a
// MeshRenderer; the figure's motion comes from its Animator.
#include "platform/render/MeshRenderer.h"

namespace eng {

class SkinnedMeshRenderer : public MeshRenderer {
public:
    std::shared_ptr<Mesh>& sharedMesh() { return mesh; }
};

}  // namespace eng
