/*
 * Measures, cuts, shifts and paints lines of 3D points, with distances and sideways directions
 * taken on the ground plane. AlongLengths gives the running distances that PointAt and Slice look
 * up, so both need the array made from the same points. Miters gives one sideways vector per
 * point, which Offset and Ribbon scale to move a line or span a strip. Dashes chains them all:
 * shift the line, measure it, slice out each dash and draw it as a ribbon.
 */
#include "world/city/Polyline.h"

#include <algorithm>
#include <cmath>

namespace game::city {

using eng::Vector2;
using eng::Vector3;

namespace {
// The factor 1 / cos(half the turn) reaches 2.5 at a turn of about 133 degrees, so the 47 degrees
// is the angle left between the two segments.
constexpr float kMaxMiter = 2.5f;  // sharper bends than ~47 degrees are not lengthened further
}

// Height does not count, so a ramp is as long as its ground track. The values start at 0 and never
// fall, which the binary search in PointAt relies on.
std::vector<float> AlongLengths(const std::vector<Vector3>& points) {
    std::vector<float> along(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + glm::length(Ground(points[i]) - Ground(points[i - 1]));
    return along;
}

Vector3 PointAt(const std::vector<Vector3>& points, const std::vector<float>& along, float at, Vector2* direction) {
    if (points.empty()) return Vector3(0.0f);
    if (points.size() == 1) return points.front();
    at = std::clamp(at, 0.0f, along.back());
    // Finds the end of the segment holding `at`. With lengths 0, 10, 25, a distance of 10 gives
    // index 2 and so the second segment's direction; 25 runs past the end and is clamped back to
    // 2, where t becomes 1.
    size_t i = size_t(std::upper_bound(along.begin(), along.end(), at) - along.begin());
    i = std::clamp<size_t>(i, 1, points.size() - 1);
    const float span = along[i] - along[i - 1];
    const float t = span > 1e-6f ? (at - along[i - 1]) / span : 0.0f;
    if (direction) {
        const Vector2 d = Ground(points[i]) - Ground(points[i - 1]);
        const float len = glm::length(d);
        *direction = len > 1e-6f ? d / len : Vector2(0.0f, 1.0f);
    }
    return points[i - 1] + (points[i] - points[i - 1]) * t;
}

std::vector<Vector3> Slice(const std::vector<Vector3>& points, const std::vector<float>& along, float from, float to) {
    std::vector<Vector3> out;
    if (points.size() < 2 || to <= from) return out;
    out.push_back(PointAt(points, along, from));
    // Inner points within a thousandth of a cut are skipped, because PointAt already supplies the
    // cut and a near-duplicate would make a segment with no usable direction.
    for (size_t i = 0; i < points.size(); ++i)
        if (along[i] > from + 1e-3f && along[i] < to - 1e-3f) out.push_back(points[i]);
    out.push_back(PointAt(points, along, to));
    return out;
}

std::vector<Vector2> Miters(const std::vector<Vector3>& points) {
    const size_t n = points.size();
    std::vector<Vector2> miters(n, Vector2(0.0f));
    if (n < 2) return miters;
    auto segmentLeft = [&](size_t i) {  // left normal of segment i -> i + 1
        const Vector2 d = Ground(points[i + 1]) - Ground(points[i]);
        const float len = glm::length(d);
        return len > 1e-6f ? LeftOf(d / len) : Vector2(0.0f);
    };
    for (size_t i = 0; i < n; ++i) {
        // An end point has one segment, used for both sides, so its miter is simply that segment's
        // normal.
        const Vector2 before = i > 0 ? segmentLeft(i - 1) : segmentLeft(0);
        const Vector2 after = i + 1 < n ? segmentLeft(i) : segmentLeft(n - 2);
        Vector2 m = before + after;
        const float len = glm::length(m);
        // On a full turn back the two normals cancel and no middle direction exists, so the
        // outgoing normal is used.
        if (len < 1e-4f) {
            miters[i] = after;
            continue;
        }
        m /= len;
        // Lengthening by 1 / cosHalf keeps the shifted edge at full distance from both segments:
        // at a right angle cosHalf is 0.707 and the miter 1.414 long.
        const float cosHalf = glm::dot(m, after);
        miters[i] = m * std::min(1.0f / std::max(cosHalf, 1e-3f), kMaxMiter);
    }
    return miters;
}

// A positive offset goes left and a negative one right; the result matches `points` index for
// index.
std::vector<Vector3> Offset(const std::vector<Vector3>& points, const std::vector<Vector2>& miters, float offset,
                            float rise) {
    std::vector<Vector3> out(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        out[i] = points[i] + Vector3(miters[i].x * offset, rise, miters[i].y * offset);
    return out;
}

void Ribbon(const BufferAt& mesh, const std::vector<Vector3>& points, const std::vector<Vector2>& miters, float right,
            float left, float rise, const eng::Color& color) {
    // The buffer is chosen per segment by its midpoint, so a long strip can spread over several.
    // Neighbouring quads use the same miter at their shared point and leave no gap. `right` and
    // `left` are signed offsets, as in the -width / 2 and width / 2 from Dashes.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        auto at = [&](size_t k, float off) {
            return points[k] + Vector3(miters[k].x * off, rise, miters[k].y * off);
        };
        // Left edge forward, then across to the right edge: clockwise seen from above.
        mesh((points[i] + points[i + 1]) * 0.5f).Quad(at(i, left), at(i + 1, left), at(i + 1, right), at(i, right), color);
    }
}

void Dashes(const BufferAt& mesh, const std::vector<Vector3>& points, float offset, float width, float dash, float period,
            float rise, const eng::Color& color) {
    // A period of zero or less would keep the loop below from advancing.
    if (points.size() < 2 || period <= 0.0f) return;
    const std::vector<Vector2> miters = Miters(points);
    const std::vector<Vector3> line = Offset(points, miters, offset);
    const std::vector<float> along = AlongLengths(line);
    const float length = along.back();
    // Centred on the line's length, so both ends look alike.
    const float start = std::fmod(length, period) * 0.5f;
    // Only whole dashes are drawn. For length 25, period 10 and dash 4 they run 2.5 to 6.5 and
    // 12.5 to 16.5; one from 22.5 would end at 26.5 and is left out. The small allowance absorbs
    // rounding.
    for (float s = start; s + dash <= length + 1e-3f; s += period) {
        const std::vector<Vector3> piece = Slice(line, along, s, s + dash);
        if (piece.size() < 2) continue;
        Ribbon(mesh, piece, Miters(piece), -width * 0.5f, width * 0.5f, rise, color);
    }
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping makes points beyond an end measure to that end: from (13, 4) to the segment (0,
    // 0)-(10, 0), t is cut from 1.3 to 1 and the distance is 5. A segment without length counts as
    // the point a.
    const float t = len2 > 1e-9f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace game::city
