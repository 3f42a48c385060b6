#pragma once
// Centre lines as the builders walk them: lengths along, slices between two
// distances, and lines offset sideways (left of the direction, seen from above).
#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "world/city/MeshBuffer.h"

namespace game::city {

// The left of a ground direction seen from above (traffic keeps left).
inline eng::Vector2 LeftOf(eng::Vector2 d) { return {-d.y, d.x}; }
inline eng::Vector2 Ground(const eng::Vector3& p) { return {p.x, p.z}; }

// Distance along the line at each point, measured on the ground.
std::vector<float> AlongLengths(const std::vector<eng::Vector3>& points);
// The part of the line between distances `from` and `to` along it.
std::vector<eng::Vector3> Slice(const std::vector<eng::Vector3>& points, const std::vector<float>& along, float from,
                                float to);
// The point `at` metres along and the ground direction there.
eng::Vector3 PointAt(const std::vector<eng::Vector3>& points, const std::vector<float>& along, float at,
                     eng::Vector2* direction = nullptr);
// Per point, the sideways step of one metre's offset: the left normal, lengthened at
// bends so offset lines stay parallel (clamped at sharp ones).
std::vector<eng::Vector2> Miters(const std::vector<eng::Vector3>& points);
// The line moved `offset` metres to the left (negative: right) and `rise` up.
std::vector<eng::Vector3> Offset(const std::vector<eng::Vector3>& points, const std::vector<eng::Vector2>& miters,
                                 float offset, float rise = 0.0f);
// Where a piece of geometry goes: the buffer of the chunk holding a point.
using BufferAt = std::function<MeshBuffer&(const eng::Vector3& point)>;

// An upward strip between the offsets `right` < `left` of the line, `rise` above it.
void Ribbon(const BufferAt& mesh, const std::vector<eng::Vector3>& points, const std::vector<eng::Vector2>& miters,
            float right, float left, float rise, const eng::Color& color);
// Dashes `dash` long every `period` metres along the line at `offset`, `width` wide.
void Dashes(const BufferAt& mesh, const std::vector<eng::Vector3>& points, float offset, float width, float dash,
            float period, float rise, const eng::Color& color);
// Ground distance from p to the segment a-b.
float SegmentDistance(eng::Vector2 p, eng::Vector2 a, eng::Vector2 b);

}  // namespace game::city
