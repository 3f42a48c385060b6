// The railway crossing: the barrier (a post with counterweight and the long
// striped arm "Plang") and the bell post (crossbuck, two flashing lamps, bell).
#include "world/models/MeshKit.h"
#include "world/models/Palette.h"
#include "world/models/StreetModels.h"

namespace game::models {

using eng::Color;
using eng::Vector3;

// The post's boxes are placed in the barrier's own space, while the arm is built in a second kit
// around its own origin. That origin lands on the "Plang" anchor, so turning the anchor swings the
// whole arm without touching the post.
Model BuildRailwayBarrier(int) {
    Model m;
    MeshKit k;
    k.SetColor(colors::kConcrete);
    k.Box({0, 0.1f, 0}, {0.8f, 0.2f, 0.8f});
    k.SetColor(colors::kYellow);
    k.Box({0, 0.75f, 0}, {0.35f, 1.1f, 0.35f});
    k.SetColor(colors::kDarkSteel);
    k.Box({-0.45f, 1.2f, 0}, {0.5f, 0.35f, 0.22f});  // the counterweight's housing
    m.Add("Post", k.Build("BarrierPost"), Palette::Flat());
    MeshKit arm;
    constexpr int kStripes = 12;
    for (int i = 0; i < kStripes; ++i) {
        arm.SetColor(i % 2 == 0 ? colors::kRed : colors::kWhite);
        // Stripe 0 is centred at x = 0.5 and covers 0.25 to 0.75; stripe 11 is centred at 6.0 and
        // ends at 6.25. The height falls from 0.1 to 0.067 on the way, so the arm thins towards
        // its tip.
        arm.Box({0.25f + 0.5f * float(i) + 0.25f, 0, 0}, {0.5f, 0.1f - 0.003f * float(i), 0.08f});
    }
    arm.SetColor(colors::kDarkSteel);
    // The tail lies at negative x, behind the pivot, so it dips when the striped side rises.
    arm.Box({-0.3f, 0, 0}, {0.5f, 0.18f, 0.16f});
    // The anchor has to exist first, because its index is the arm's parent.
    const int32_t plang = m.Anchor("Plang", {0.0f, 1.2f, 0.2f});
    m.Add("Arm", arm.Build("BarrierArm"), Palette::Flat(), plang);
    return m;
}

Model BuildBellPost(int) {
    Model m;
    MeshKit k;
    k.SetColor(colors::kConcrete);
    k.Box({0, 0.1f, 0}, {0.6f, 0.2f, 0.6f});
    k.SetColor(colors::kWhite);
    k.Cylinder({0, 0, 0}, {0, 3.4f, 0}, 0.07f, 8);
    // The crossbuck: two white boards edged red, crossed.
    for (float angle : {35.0f, -35.0f}) {
        k.Place({0, 3.0f, 0.1f}, {0, 0, angle});
        k.SetColor(colors::kRed);
        k.Box({0, 0, 0}, {1.3f, 0.22f, 0.04f});
        k.SetColor(colors::kWhite);
        // The white board is 0.1 shorter and 0.08 narrower than the red one, which leaves a red
        // edge of 0.05 at the ends and 0.04 along the sides. Its front face is at z = 0.035
        // against the red board's 0.02, so the two do not share a plane.
        k.Box({0, 0, 0.025f}, {1.2f, 0.14f, 0.02f});
    }
    // Without this the lamp bar, rims and bell would take the tilt and offset of the last board.
    k.ResetPlacement();
    k.SetColor(colors::kBlack);
    k.Box({0, 2.2f, 0.05f}, {1.0f, 0.1f, 0.1f});  // the lamp bar
    for (float x : {-0.4f, 0.4f}) k.Cylinder({x, 2.2f, 0.1f}, {x, 2.2f, 0.22f}, 0.18f, 10);  // lamp rims
    k.SetColor(colors::kDarkSteel);
    k.Cone({0, 3.4f, 0}, {0, 3.7f, 0}, 0.2f, 0.08f, 8);  // the bell
    m.Add("Post", k.Build("BellPost"), Palette::Flat());
    for (float x : {-0.4f, 0.4f}) {
        const bool left = x < 0.0f;
        MeshKit lens;
        lens.SetColor(Color(0.35f, 0.05f, 0.05f));
        lens.Cylinder({0, 0, 0}, {0, 0, 0.03f}, 0.13f, 10);
        // The lens sits where its rim ends, at z = 0.22, and its radius of 0.13 inside the rim's
        // 0.18 leaves a black ring. The index returned here becomes the glow's parent, so the
        // glow's mesh is laid out relative to the lens.
        const int32_t p = m.Add(left ? "LampLeft" : "LampRight", lens.Build("CrossingLens"), Palette::Lens(), -1, {x, 2.2f, 0.22f});
        MeshKit glow;
        glow.SetColor(Color(1.0f, 0.15f, 0.1f));
        glow.Ball({0, 0, 0.05f}, {0.26f, 0.26f, 0.1f}, 1);
        ModelPart g;
        g.name = left ? "GlowLeft" : "GlowRight";
        g.parent = p;
        g.mesh = glow.Build("CrossingGlow");
        g.material = Palette::Glow();
        // Both lamps start dark; a glow shows once its part is made active.
        g.active = false;
        m.Add(std::move(g));
    }
    return m;
}

}  // namespace game::models
