#pragma once
// Draws a mesh with its materials at the object's transform. The mesh is the
// renderer's own `mesh` when set, else the MeshFilter's on the same object;
// either can be swapped at any time (level of detail, bumpers, skins).
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace eng {

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;

    // The mesh drawn this frame, or none.
    Mesh* drawnMesh() const;

    // Enabled mesh renderers on active objects (skinned ones included).
    static const std::vector<MeshRenderer*>& all();

    // In view of some enabled camera at the frame's last visibility check.
    bool isInView() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class MeshFilter;
    friend class RendererIndex;
    int32_t indexId_ = -1;  // entry in the engine's RendererIndex
    Ref<MeshFilter> filter_;
    int32_t slot_ = -1;
};

}  // namespace eng
