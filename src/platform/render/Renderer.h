#pragma once
// Base of everything that draws a surface with materials. Materials are
// shared: sharedMaterial() is the first of the list, and material() gives this
// renderer its own copy on first use so that changes stay local.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

namespace eng {

class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;  // one per sub-mesh; usually one
    bool castShadows = false;
    bool receiveShadows = false;
    int32_t sortingOrder = 0;  // among transparent surfaces, higher draws later
    // Never moves (scenery): kept in the renderer index's grid, its bounds read once
    // after it is enabled. Set before the object is enabled.
    bool isStatic = false;

    Material* sharedMaterial() const { return materials.empty() ? nullptr : materials.front().get(); }
    std::shared_ptr<Material> sharedMaterialPtr() const { return materials.empty() ? nullptr : materials.front(); }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of the first material, made on first use.
    Material* material();

    // Enabled and on an active object: drawn this frame.
    bool isVisible() const { return isActiveAndEnabled(); }

private:
    std::shared_ptr<Material> owned_;  // the copy material() made, kept so its address stays unique
};

}  // namespace eng
