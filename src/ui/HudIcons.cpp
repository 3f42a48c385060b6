/*
 * Turns icon names into white sprites whose alpha carries the picture. Get looks in a cache and
 * calls Draw for an icon it does not hold yet; Draw fetches a distance function from ShapeOf and
 * samples it over the texture. The functions are built from a few primitives joined by Union and
 * Cut. Draw reads only the sign of the result, so a shape needs a correct outline, not exact
 * distances everywhere, though some icons use the magnitude to thicken a line.
 */
#include "ui/HudIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

namespace game {

namespace {

constexpr int kSize = 96;         // texture pixels per side
// Sixteen samples a pixel give 17 steps of alpha, at the price of 96 * 96 * 16 = 147456 shape
// calls for each icon.
constexpr int kSamples = 4;       // samples per pixel along each axis
constexpr float kPi = 3.14159265f;

// A shape as a signed distance in icon units (0..1 across, y up): negative inside.
using Shape = std::function<float(float, float)>;

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// `hw` and `hh` are half sizes. `round` shrinks the box and then grows it back with round corners,
// so the outer size stays the same: a half size of 0.48 with round 0.18 has a core of 0.30. Keep
// `round` no larger than the smaller half size.
float Box(float x, float y, float cx, float cy, float hw, float hh, float round = 0.0f) {
    const float dx = std::fabs(x - cx) - hw + round, dy = std::fabs(y - cy) - hh + round;
    // The first term is the distance for points outside the core, the second the negative depth
    // for points within it; one of them is zero.
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - round;
}

// A stroke from a to b, `w` wide, with round ends.
float Segment(float x, float y, float ax, float ay, float bx, float by, float w) {
    // The two ends must differ, since their squared distance is the divisor below.
    const float px = x - ax, py = y - ay, vx = bx - ax, vy = by - ay;
    // t is the nearest place on the stroke, 0 at a and 1 at b. The clamp stops it at the ends,
    // which is what makes them round.
    const float t = std::clamp((px * vx + py * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(px - vx * t, py - vy * t) - w * 0.5f;
}

// A ring stroke between angles a0 and a1 (radians, counter-clockwise from +x).
float Arc(float x, float y, float cx, float cy, float r, float w, float a0, float a1) {
    // atan2 answers from -pi to pi, so the angle is raised by full turns until it reaches a0. For
    // an arc from 0.72 pi to 2.28 pi, a point at angle 0 becomes 2 pi and counts as on the arc,
    // while one at 0.5 pi becomes 2.5 pi and falls in the gap. Angles are only ever raised, so a0
    // must not lie below -pi.
    float a = std::atan2(y - cy, x - cx);
    while (a < a0) a += 2.0f * kPi;
    if (a <= a1) return std::fabs(std::hypot(x - cx, y - cy) - r) - w * 0.5f;
    // Round caps at both ends.
    const float e0 = Circle(x, y, cx + r * std::cos(a0), cy + r * std::sin(a0), w * 0.5f);
    const float e1 = Circle(x, y, cx + r * std::cos(a1), cy + r * std::sin(a1), w * 0.5f);
    return std::min(e0, e1);
}

// Takes the largest of the three signed distances to the edge lines. Outside a corner this is less
// than the true distance, but the sign is right.
float Triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    auto edge = [&](float px, float py, float qx, float qy) {
        const float ex = qx - px, ey = qy - py, len = std::hypot(ex, ey);
        return ((x - px) * ey - (y - py) * ex) / len;
    };
    // Winding either way: inside when all edges agree.
    const float d0 = edge(ax, ay, bx, by), d1 = edge(bx, by, cx, cy), d2 = edge(cx, cy, ax, ay);
    // The sign of the doubled area gives the winding. The right indicator's corners yield 0.2304
    // and keep their signs; the left one's yield -0.2304 and have all three flipped, so that
    // inside is negative for both.
    const float sign = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax) < 0.0f ? -1.0f : 1.0f;
    return std::max({d0 * sign, d1 * sign, d2 * sign});
}

// A point is inside the union when it is inside at least one part, hence the minimum.
float Union(std::initializer_list<float> d) { return std::min(d); }
// Keeps what is in a but not in b, so the order of the arguments matters.
float Cut(float a, float b) { return std::max(a, -b); }

// The shaft ends at 0.58 and the head starts at 0.55; the overlap leaves no seam between them.
float Arrow(float x, float y, bool left) {
    const float sx = left ? 1.0f - x : x;  // drawn pointing right, mirrored for left
    return Union({Box(sx, y, 0.38f, 0.5f, 0.2f, 0.09f), Triangle(sx, y, 0.55f, 0.26f, 0.55f, 0.74f, 0.82f, 0.5f)});
}

float Pedal(float x, float y, float hw, float hh) {
    float d = Box(x, y, 0.5f, 0.5f, hw, hh, 0.06f);
    for (int i = 0; i < 4; ++i) {
        // Spreads four grooves evenly, the outer two 0.12 from the pedal's ends. With hh = 0.46
        // they lie at about 0.16, 0.39, 0.61 and 0.84.
        const float gy = 0.5f - hh + 0.12f + float(i) * (2.0f * hh - 0.24f) / 3.0f;
        // Each groove stops 0.08 short of the sides, leaving a solid rim.
        d = Cut(d, Box(x, y, 0.5f, gy, hw - 0.08f, 0.025f));
    }
    return d;
}

// The ring opens at the top, where the bar stands.
float Power(float x, float y) {
    // The opening on each side of the top, about 40 degrees, before the round caps narrow it.
    constexpr float kGap = 0.22f * kPi;
    return Union({Arc(x, y, 0.5f, 0.47f, 0.27f, 0.09f, 0.5f * kPi + kGap, 2.5f * kPi - kGap),
                  Segment(x, y, 0.5f, 0.5f, 0.5f, 0.82f, 0.09f)});
}

// Maps an icon to its distance function. The lambdas capture nothing, so the result can be kept
// freely. A new icon needs a case here, or it is drawn blank.
Shape ShapeOf(HudIcon icon) {
    switch (icon) {
    case HudIcon::RoundFace: return [](float x, float y) { return Circle(x, y, 0.5f, 0.5f, 0.48f); };
    case HudIcon::SquareFace: return [](float x, float y) { return Box(x, y, 0.5f, 0.5f, 0.48f, 0.48f, 0.18f); };
    case HudIcon::Ring:
        // Sweeps 270 degrees, from lower right over the top to lower left, and stays open at the
        // bottom.
        return [](float x, float y) { return Arc(x, y, 0.5f, 0.5f, 0.44f, 0.06f, -0.25f * kPi, 1.25f * kPi); };
    case HudIcon::GasPedal: return [](float x, float y) { return Pedal(x, y, 0.3f, 0.46f); };
    case HudIcon::BrakePedal: return [](float x, float y) { return Pedal(x, y, 0.44f, 0.36f); };
    case HudIcon::SteerLeft: return [](float x, float y) { return Arrow(x, y, true); };
    case HudIcon::SteerRight: return [](float x, float y) { return Arrow(x, y, false); };
    case HudIcon::SteeringWheel:
        return [](float x, float y) {
            // Taking the absolute distance to the circle and subtracting 0.06 gives a rim from
            // radius 0.34 to 0.46.
            return Union({std::fabs(Circle(x, y, 0.5f, 0.5f, 0.4f)) - 0.06f, Circle(x, y, 0.5f, 0.5f, 0.1f),
                          Segment(x, y, 0.1f, 0.52f, 0.9f, 0.52f, 0.08f), Segment(x, y, 0.5f, 0.5f, 0.5f, 0.1f, 0.08f)});
        };
    case HudIcon::GearLever:
        return [](float x, float y) {
            return Union({Circle(x, y, 0.5f, 0.78f, 0.14f), Segment(x, y, 0.5f, 0.7f, 0.5f, 0.25f, 0.09f),
                          Box(x, y, 0.5f, 0.17f, 0.26f, 0.06f, 0.03f)});
        };
    case HudIcon::PowerOn: return [](float x, float y) { return Power(x, y); };
    case HudIcon::PowerOff:
        // Subtracting 0.01 widens the symbol by that much on every side before it is cut from the
        // disc, so its 0.09 strokes become 0.11 wide.
        return [](float x, float y) { return Cut(Circle(x, y, 0.5f, 0.5f, 0.44f), Power(x, y) - 0.01f); };
    case HudIcon::DoorClosed:
        return [](float x, float y) {
            // The opening is 0.08 smaller than the outer box on each side, which is the thickness
            // of the frame.
            const float frame = Cut(Box(x, y, 0.5f, 0.5f, 0.3f, 0.42f, 0.04f), Box(x, y, 0.5f, 0.5f, 0.22f, 0.34f));
            return Union({frame, Segment(x, y, 0.5f, 0.16f, 0.5f, 0.84f, 0.06f),
                          Box(x, y, 0.36f, 0.62f, 0.08f, 0.14f), Box(x, y, 0.64f, 0.62f, 0.08f, 0.14f)});
        };
    case HudIcon::DoorOpen:
        return [](float x, float y) {
            const float frame = Cut(Box(x, y, 0.42f, 0.5f, 0.26f, 0.42f, 0.04f), Box(x, y, 0.42f, 0.5f, 0.18f, 0.34f));
            return Union({frame, Box(x, y, 0.2f, 0.5f, 0.05f, 0.34f),
                          Segment(x, y, 0.48f, 0.5f, 0.78f, 0.5f, 0.08f),
                          Triangle(x, y, 0.74f, 0.36f, 0.74f, 0.64f, 0.94f, 0.5f)});
        };
    case HudIcon::Horn:
        return [](float x, float y) {
            // The two triangles share a diagonal and together form the flaring bell, 0.16 high at
            // the left and 0.6 at the right.
            return Union({Box(x, y, 0.22f, 0.5f, 0.1f, 0.1f, 0.02f), Triangle(x, y, 0.3f, 0.42f, 0.3f, 0.58f, 0.72f, 0.8f),
                          Triangle(x, y, 0.3f, 0.42f, 0.72f, 0.2f, 0.72f, 0.8f),
                          Arc(x, y, 0.7f, 0.5f, 0.2f, 0.06f, -0.3f * kPi, 0.3f * kPi)});
        };
    case HudIcon::Telolet:
        return [](float x, float y) {
            return Union({Circle(x, y, 0.34f, 0.26f, 0.13f), Circle(x, y, 0.7f, 0.34f, 0.13f),
                          Segment(x, y, 0.45f, 0.28f, 0.45f, 0.8f, 0.07f), Segment(x, y, 0.81f, 0.36f, 0.81f, 0.86f, 0.07f),
                          Segment(x, y, 0.45f, 0.78f, 0.81f, 0.86f, 0.12f)});
        };
    case HudIcon::Lights:
        return [](float x, float y) {
            // The box reaches to x = 0.3 and slices the disc flat there, on the side away from the
            // beams.
            const float lamp = Cut(Circle(x, y, 0.42f, 0.5f, 0.3f), Box(x, y, 0.12f, 0.5f, 0.18f, 0.4f));
            return Union({lamp, Segment(x, y, 0.64f, 0.72f, 0.9f, 0.72f, 0.07f), Segment(x, y, 0.66f, 0.5f, 0.92f, 0.5f, 0.07f),
                          Segment(x, y, 0.64f, 0.28f, 0.9f, 0.28f, 0.07f)});
        };
    case HudIcon::IndicatorLeft:
        return [](float x, float y) {
            return Union({Triangle(x, y, 0.14f, 0.5f, 0.5f, 0.82f, 0.5f, 0.18f), Box(x, y, 0.66f, 0.5f, 0.2f, 0.11f)});
        };
    case HudIcon::IndicatorRight:
        return [](float x, float y) {
            return Union({Triangle(x, y, 0.86f, 0.5f, 0.5f, 0.82f, 0.5f, 0.18f), Box(x, y, 0.34f, 0.5f, 0.2f, 0.11f)});
        };
    case HudIcon::Hazard:
        return [](float x, float y) {
            const float outer = Triangle(x, y, 0.5f, 0.9f, 0.08f, 0.14f, 0.92f, 0.14f);
            const float inner = Triangle(x, y, 0.5f, 0.7f, 0.25f, 0.25f, 0.75f, 0.25f);
            return Cut(outer, inner);
        };
    case HudIcon::Wiper:
        return [](float x, float y) {
            return Union({Arc(x, y, 0.5f, 0.16f, 0.62f, 0.06f, 0.2f * kPi, 0.8f * kPi),
                          Segment(x, y, 0.5f, 0.16f, 0.28f, 0.7f, 0.07f), Circle(x, y, 0.5f, 0.16f, 0.08f)});
        };
    case HudIcon::Strobe:
        return [](float x, float y) {
            float d = Circle(x, y, 0.5f, 0.5f, 0.16f);
            for (int i = 0; i < 8; ++i) {
                // Eight rays, 45 degrees apart. They start at 0.26 from the centre, clear of the
                // disc of radius 0.16.
                const float a = float(i) * kPi / 4.0f;
                d = std::min(d, Segment(x, y, 0.5f + 0.26f * std::cos(a), 0.5f + 0.26f * std::sin(a),
                                        0.5f + 0.42f * std::cos(a), 0.5f + 0.42f * std::sin(a), 0.07f));
            }
            return d;
        };
    case HudIcon::Camera:
        return [](float x, float y) {
            const float body = Union({Box(x, y, 0.5f, 0.46f, 0.38f, 0.24f, 0.06f), Box(x, y, 0.5f, 0.72f, 0.14f, 0.06f)});
            // The hole is larger than the disc put back into it, which leaves a clear ring 0.07
            // wide around the lens.
            return Union({Cut(body, Circle(x, y, 0.5f, 0.46f, 0.16f)), Circle(x, y, 0.5f, 0.46f, 0.09f)});
        };
    case HudIcon::Pause:
        return [](float x, float y) {
            return Union({Box(x, y, 0.36f, 0.5f, 0.08f, 0.3f, 0.03f), Box(x, y, 0.64f, 0.5f, 0.08f, 0.3f, 0.03f)});
        };
    case HudIcon::Eye:
        return [](float x, float y) {
            // The maximum keeps only what both circles cover: a lens from y = 0.34 to 0.66. The
            // same trick with smaller circles hollows it out from 0.44 to 0.56.
            const float lids = std::max(Circle(x, y, 0.5f, 0.16f, 0.5f), Circle(x, y, 0.5f, 0.84f, 0.5f));
            return Union({Cut(lids, std::max(Circle(x, y, 0.5f, 0.1f, 0.46f), Circle(x, y, 0.5f, 0.9f, 0.46f))),
                          Circle(x, y, 0.5f, 0.5f, 0.12f)});
        };
    case HudIcon::Dashboard:
        return [](float x, float y) {
            return Union({Arc(x, y, 0.5f, 0.4f, 0.36f, 0.08f, 0.0f, kPi), Segment(x, y, 0.5f, 0.4f, 0.7f, 0.62f, 0.07f),
                          Circle(x, y, 0.5f, 0.4f, 0.07f)});
        };
    case HudIcon::Fuel:
        return [](float x, float y) {
            const float pump = Cut(Box(x, y, 0.4f, 0.48f, 0.2f, 0.34f, 0.04f), Box(x, y, 0.4f, 0.64f, 0.12f, 0.1f));
            return Union({pump, Segment(x, y, 0.6f, 0.6f, 0.76f, 0.6f, 0.06f), Segment(x, y, 0.76f, 0.6f, 0.76f, 0.24f, 0.06f)});
        };
    case HudIcon::Person:
        return [](float x, float y) {
            // The shoulders are a disc with everything below y = 0.12 cut away.
            return Union({Circle(x, y, 0.5f, 0.72f, 0.15f),
                          Cut(Circle(x, y, 0.5f, 0.18f, 0.32f), Box(x, y, 0.5f, 0.0f, 0.5f, 0.12f))});
        };
    case HudIcon::Close:
        return [](float x, float y) {
            return Union({Segment(x, y, 0.24f, 0.24f, 0.76f, 0.76f, 0.1f), Segment(x, y, 0.24f, 0.76f, 0.76f, 0.24f, 0.1f)});
        };
    case HudIcon::Count: break;
    }
    // Positive everywhere, so Draw finds nothing inside and the picture stays clear.
    return [](float, float) { return 1.0f; };
}

std::shared_ptr<eng::Sprite> Draw(HudIcon icon) {
    // Clear pixels are white too, so blending at the edges brings in no dark fringe.
    auto texture = eng::Texture::Create(kSize, kSize, eng::Color32(255, 255, 255, 0));
    if (!texture) return nullptr;
    texture->wrapMode = eng::WrapMode::Clamp;
    const Shape shape = ShapeOf(icon);
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid, at 0.125, 0.375, 0.625 and
                    // 0.875 of the pixel. Row 0 holds the icon's bottom, as y points up.
                    const float x = (float(px) + (float(sx) + 0.5f) / kSamples) / kSize;
                    const float y = (float(py) + (float(sy) + 0.5f) / kSamples) / kSize;
                    if (shape(x, y) <= 0.0f) ++inside;
                }
            if (inside == 0) continue;
            // Coverage becomes alpha: 8 of 16 samples give 127, all 16 give 255.
            const auto alpha = static_cast<uint8_t>(inside * 255 / (kSamples * kSamples));
            texture->SetPixel(px, py, eng::Color32(255, 255, 255, alpha));
        }
    texture->Apply();
    return eng::Sprite::Create(texture, "HudIcon");
}

}  // namespace

// `icon` is used as an array index and must be below Count. The cache holds a reference to each
// sprite for the rest of the run.
std::shared_ptr<eng::Sprite> HudIcons::Get(HudIcon icon) {
    static std::array<std::shared_ptr<eng::Sprite>, size_t(HudIcon::Count)> made;
    std::shared_ptr<eng::Sprite>& sprite = made[size_t(icon)];
    // `sprite` refers to the cache slot, so this fills it. A failed Draw leaves it null, and the
    // next call tries again.
    if (!sprite) sprite = Draw(icon);
    return sprite;
}

}  // namespace game
