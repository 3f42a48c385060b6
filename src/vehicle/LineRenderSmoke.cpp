/*
 * Keeps a trail in two parallel arrays, positions and velocities, with the newest point at index
 * 0. Start sizes both for the full trail; Update then shifts them at each birth, drifts the points
 * and hands the part in use to the line renderer.
 */
#include "vehicle/LineRenderSmoke.h"

#include <algorithm>
#include <span>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"

namespace game {

// The random part never points down, as its y is drawn from 0 to 1; with the defaults a point
// rises at 0.25 to 0.45 m/s.
eng::Vector3 LineRenderSmoke::DriftVelocity() const {
    const eng::Vector3 n = eng::Normalized(
        eng::Vector3(eng::Random::Range(-1.0f, 1.0f), eng::Random::Range(0.0f, 1.0f), eng::Random::Range(-1.0f, 1.0f)));
    return {n.x * spread, n.y * spread + riseSpeed, n.z * spread};
}

void LineRenderSmoke::Start() {
    line_ = GetComponent<eng::LineRenderer>();
    numberOfPoints = std::max(numberOfPoints, 2);
    currentNumberOfPoints = std::clamp(currentNumberOfPoints, 1, numberOfPoints);
    positions.assign(static_cast<size_t>(numberOfPoints), transform().position());
    directions.assign(static_cast<size_t>(numberOfPoints), eng::Vec::zero);
    for (int32_t i = 0; i < currentNumberOfPoints; ++i) directions[static_cast<size_t>(i)] = DriftVelocity();
    if (!line_) return;
    // Room for the whole trail now, so growing it later allocates nothing.
    line_->SetPositionCount(numberOfPoints);
    line_->SetPositionCount(currentNumberOfPoints);
}

void LineRenderSmoke::Update() {
    const float dt = eng::Time::deltaTime;
    timeSinceUpdate += dt;
    if (timeSinceUpdate > updateSpeed) {
        // Subtracting keeps the remainder, so births hold their average rate: 0.27 s leaves 0.02 s
        // towards the next.
        timeSinceUpdate -= updateSpeed;
        if (!allPointsAdded) {
            ++currentNumberOfPoints;
            if (line_) line_->SetPositionCount(currentNumberOfPoints);
            directions[0] = DriftVelocity();
            positions[0] = transform().position();
            allPointsAdded = currentNumberOfPoints >= numberOfPoints;
        }
        // Goes from tail to head so that each slot is copied before it is overwritten.
        for (int32_t i = currentNumberOfPoints - 1; i > 0; --i) {
            positions[static_cast<size_t>(i)] = positions[static_cast<size_t>(i - 1)];
            directions[static_cast<size_t>(i)] = directions[static_cast<size_t>(i - 1)];
        }
        directions[0] = DriftVelocity();
    }
    // Point 0 is left out because it is pinned to the object below.
    for (int32_t i = 1; i < currentNumberOfPoints; ++i)
        positions[static_cast<size_t>(i)] += directions[static_cast<size_t>(i)] * dt;
    positions[0] = transform().position();
    if (line_) line_->SetPositions(std::span(positions.data(), static_cast<size_t>(currentNumberOfPoints)));
}

}  // namespace game
