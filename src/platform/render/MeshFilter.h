#pragma once
// The mesh holder of an object: the mesh its MeshRenderer draws.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Mesh.h"

namespace eng {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;

    // This object's own copy of the mesh, made on first use, for edits that must stay local.
    Mesh* mesh();

    void Awake() override;

private:
    std::shared_ptr<Mesh> owned_;
};

}  // namespace eng
