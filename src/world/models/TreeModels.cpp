// The trees: the spreading rain tree of Indonesian avenues, the tiered
// angsana, and the coconut palm with its leaning trunk and drooping fronds.
#include <cmath>

#include "world/models/MeshKit.h"
#include "world/models/Palette.h"
#include "world/models/StreetModels.h"

namespace game::models {

using eng::Color;
using eng::Vector3;

namespace {

// Every length is multiplied by s, so variant 1 is the same tree 1.3 times as large. Scaling about
// the origin keeps the foot of the trunk on the ground.
void RainTree(MeshKit& k, int variant) {
    const float s = variant == 0 ? 1.0f : 1.3f;
    k.SetColor(colors::kBark);
    k.Cone({0, 0, 0}, {0, 3.2f * s, 0}, 0.3f * s, 0.18f * s, 7);
    // Both limbs start at 2.6, below the trunk's top at 3.2, so their lower ends are hidden inside
    // it.
    k.Cone({0, 2.6f * s, 0}, {1.4f * s, 4.2f * s, 0.3f * s}, 0.14f * s, 0.08f * s, 5);
    k.Cone({0, 2.6f * s, 0}, {-1.2f * s, 4.0f * s, -0.5f * s}, 0.14f * s, 0.08f * s, 5);
    const Vector3 blobs[] = {{0, 4.6f, 0}, {1.8f, 4.2f, 0.4f}, {-1.7f, 4.1f, -0.5f}, {0.3f, 4.3f, 1.7f}, {-0.4f, 4.4f, -1.7f}};
    for (int i = 0; i < 5; ++i) {
        k.SetColor(i % 2 == 0 ? colors::kLeaf : colors::kLeafDark);
        k.Ball(blobs[i] * s, Vector3(2.0f, 1.1f, 2.0f) * s, 1);
    }
}

void Angsana(MeshKit& k, int variant) {
    const float s = variant == 0 ? 1.0f : 0.8f;
    k.SetColor(colors::kBark);
    k.Cone({0, 0, 0}, {0, 6.5f * s, 0}, 0.25f * s, 0.1f * s, 7);
    for (int tier = 0; tier < 3; ++tier) {
        // The tiers start at heights 2.8, 4.2 and 5.6 with radii 2.4, 1.8 and 1.2. Each is 1.4
        // tall, so its narrow top meets the wide base of the next, and the last ends at 7.0,
        // covering the trunk's tip at 6.5.
        const float y = (2.8f + 1.4f * float(tier)) * s, r = (2.4f - 0.6f * float(tier)) * s;
        k.SetColor(tier % 2 == 0 ? colors::kLeafDark : colors::kLeaf);
        k.Cone({0, y, 0}, {0, y + 1.4f * s, 0}, r, r * 0.35f, 8);
    }
}

void Palm(MeshKit& k, int variant) {
    const float lean = variant == 0 ? 0.12f : -0.18f, h = variant == 0 ? 7.0f : 8.5f;
    constexpr int kSegments = 5;
    Vector3 base{0, 0, 0};
    for (int i = 0; i < kSegments; ++i) {
        const float t = float(i + 1) / kSegments;
        // The sideways shift grows with the square of t, so the trunk leaves the ground almost
        // upright and bends more towards the top. For variant 0 it is about 0.03 after the first
        // segment and 0.84 at the crown.
        const Vector3 top{lean * h * t * t, h * t, 0};
        k.SetColor(i % 2 == 0 ? colors::kPalmBark : Color(0.48f, 0.39f, 0.28f));
        // Each segment ends slightly thinner than the next begins, 0.175 against 0.185 at the
        // first joint, which leaves small ringed steps up the trunk.
        k.Cone(base, top, 0.2f - 0.015f * float(i), 0.19f - 0.015f * float(i + 1), 6);
        base = top;
    }
    // After the loop, base holds the top of the last segment, so the nuts and fronds follow the
    // lean and height of the trunk.
    const Vector3 crown = base;
    k.SetColor(Color(0.4f, 0.3f, 0.15f));
    // A step of 2.1 radians is about a third of a turn, which spaces the three nuts evenly.
    for (int i = 0; i < 3; ++i) k.Ball(crown + Vector3(0.22f * std::cos(2.1f * float(i)), -0.2f, 0.22f * std::sin(2.1f * float(i))), Vector3(0.16f), 1);
    constexpr int kFronds = 8;
    for (int i = 0; i < kFronds; ++i) {
        const float a = 6.2831853f * float(i) / kFronds + 0.3f;
        const Vector3 out{std::cos(a), 0, std::sin(a)};
        // This is the frond's direction turned a quarter in the horizontal plane; the blades are
        // widened along it.
        const Vector3 side{-out.z, 0, out.x};
        // Two flat blades per frond, rising then drooping; thin solid wedges, so both faces show.
        const Vector3 mid = crown + out * 1.6f + Vector3(0, 0.5f, 0), tip = crown + out * 3.0f + Vector3(0, -0.6f, 0);
        k.SetColor(i % 2 == 0 ? colors::kPalmLeaf : colors::kLeaf);
        // The width is measured from the middle to one edge, so the inner blade opens from 0.1
        // across at the crown to 1.1 at mid. The outer one starts narrow again there and reaches
        // 0.9 at the tip.
        for (auto [from, to, width] : {std::tuple{crown, mid, 0.55f}, std::tuple{mid, tip, 0.45f}}) {
            const Vector3 up{0, 0.05f, 0};
            // Clockwise seen along the blade: up, then its right (-side), down, left.
            k.Loft({{from + up, from - side * 0.05f, from - up, from + side * 0.05f},
                    {to + up, to - side * width, to - up, to + side * width}});
        }
    }
}

}  // namespace

// Any kind other than RainTree and Angsana becomes a palm, so a new tree kind needs its own branch
// here.
Model BuildTree(StreetKind kind, int variant) {
    MeshKit k;
    if (kind == StreetKind::RainTree)
        RainTree(k, variant);
    else if (kind == StreetKind::Angsana)
        Angsana(k, variant);
    else
        Palm(k, variant);
    Model m;
    m.Add("Tree", k.Build("Tree"), Palette::Flat());
    return m;
}

}  // namespace game::models
