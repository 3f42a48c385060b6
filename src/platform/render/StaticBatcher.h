#pragma once
// Merges the scenery of one chunk of a map: the static mesh renderers under a
// root object that share a material become one mesh per material, drawn by
// one renderer on a new child of the root, and the merged renderers are
// switched off (their objects, colliders and game components stay). Fewer,
// larger meshes cost less to cull and to draw. Renderers with several
// materials, a detail-level group or no mesh are left as they are.
#include <memory>
#include <vector>

namespace eng {

class GameObject;
class MeshRenderer;

class StaticBatcher {
public:
    struct Result {
        int32_t merged = 0;                  // renderers switched off
        std::vector<MeshRenderer*> batches;  // the new renderers, one per material
    };

    // Merges the enabled static renderers on active objects under `root` (root included);
    // a scene builder may call it as it builds.
    static Result Combine(GameObject& root);
};

}  // namespace eng
