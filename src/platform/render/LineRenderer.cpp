/*
 * Holds the points of the strip and lists the component in a shared registry while it is enabled.
 */
#include "platform/render/LineRenderer.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/render/Registry.h"

namespace eng {

void LineRenderer::SetPositionCount(int32_t count) {
    // Points below the new count keep their values; those cut off are lost, so shrinking and
    // growing again brings back origins.
    positions_.resize(static_cast<size_t>(std::max(count, 0)), Vector3(0.0f));
}

void LineRenderer::SetPosition(int32_t index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log("line " + name() + ": position index " + std::to_string(index) + " out of range");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int32_t index) const {
    // Unlike the setter, a bad index is not logged here and reads as the origin.
    if (index < 0 || index >= positionCount()) return Vector3(0.0f);
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    // Replaces the count as well as the points.
    positions_.assign(positions.begin(), positions.end());
}

const std::vector<LineRenderer*>& LineRenderer::all() { return Registry<LineRenderer>::all(); }
void LineRenderer::OnEnable() { Registry<LineRenderer>::Add(*this, slot_); }
void LineRenderer::OnDisable() { Registry<LineRenderer>::Remove(slot_); }

}  // namespace eng
