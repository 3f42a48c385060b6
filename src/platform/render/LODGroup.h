#pragma once
// Detail levels of the object's mesh renderer: the renderer draws the mesh of
// the first level whose distance the nearest camera that sees it is within,
// and nothing beyond the last level. Levels are switched only while the
// renderer is in view (the renderer index does it each frame).
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Mesh.h"

namespace eng {

class MeshRenderer;

struct LODLevel {
    float distance = 0.0f;  // metres from the camera up to which this level draws
    std::shared_ptr<Mesh> mesh;
};

class LODGroup : public Component {
public:
    std::vector<LODLevel> levels;  // nearest first, distances increasing

    // The level drawn now, or -1 before the first choice.
    int32_t currentLevel() const { return current_; }
    // Beyond this the renderer is not drawn; 0 when there are no levels (always drawn).
    float cullDistance() const { return levels.empty() ? 0.0f : levels.back().distance; }
    // Picks the level for a camera `distance` metres away and swaps the renderer's mesh;
    // true when the mesh changed.
    bool Choose(float distance);

    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t current_ = -1;
};

}  // namespace eng
