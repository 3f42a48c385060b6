// The halte: a roofed shelter on a kerbed slab, a bench under it and the blue
// "HALTE" sign at the road's edge. The road runs along +z's side (in front).
#include "world/models/MeshKit.h"
#include "world/models/ModelTextures.h"
#include "world/models/Palette.h"
#include "world/models/StreetModels.h"

namespace game::models {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

Model BuildBusStop(int) {
    Model m;
    MeshKit k;
    k.SetColor(colors::kConcrete);
    k.Box({0, 0.08f, 0}, {5.0f, 0.16f, 2.4f});
    k.SetColor(colors::kYellow);
    k.Box({0, 0.09f, 1.17f}, {5.0f, 0.18f, 0.08f});  // the painted kerb
    k.SetColor(colors::kDarkSteel);
    for (float x : {-2.2f, 2.2f})
        for (float z : {-0.9f, 0.6f}) k.Box({x, 1.35f, z}, {0.1f, 2.4f, 0.1f});
    // The roof slopes back, away from the road, its front edge over the kerb.
    k.SetColor(Color(0.2f, 0.45f, 0.7f));
    k.Place({0, 2.62f, -0.05f}, {-6.0f, 0, 0});
    k.Frustum({0, 0, 0}, {5.0f, 0.14f, 2.5f}, {0.04f, 0.04f});
    k.ResetPlacement();
    k.SetColor(colors::kWhite);
    k.Box({0, 2.5f, 1.22f}, {5.0f, 0.1f, 0.04f});  // fascia
    k.SetColor(colors::kSteel);
    k.Box({0, 2.47f, -0.95f}, {4.5f, 0.06f, 0.06f});
    m.Add("Shelter", k.Build("ShelterFrame"), Palette::Flat());

    MeshKit glass;
    glass.SetColor(Color(0.45f, 0.6f, 0.7f));
    glass.Box({0, 1.3f, -0.95f}, {4.3f, 1.8f, 0.03f});  // the back panel
    glass.Box({-2.2f, 1.3f, -0.15f}, {0.03f, 1.8f, 1.4f});
    m.Add("Panels", glass.Build("ShelterGlass"), Palette::Glass());

    MeshKit bench;
    bench.SetColor(colors::kDarkSteel);
    for (float x : {-1.4f, 0.0f, 1.4f}) bench.Box({x, 0.23f, 0}, {0.08f, 0.46f, 0.4f});
    bench.SetColor(colors::kWood);
    for (float z : {-0.14f, 0.0f, 0.14f}) bench.Box({0, 0.48f, z}, {3.4f, 0.04f, 0.11f});
    for (float y : {0.65f, 0.8f}) bench.Box({0, y, -0.22f}, {3.4f, 0.1f, 0.03f});
    m.Add("Bench", bench.Build("ShelterBench"), Palette::Flat(), -1, {0, 0.16f, -0.55f});

    // The sign on its own post at the kerb: a blue board with HALTE both ways.
    static const auto word = ModelTextures::Sign("HALTE", eng::Color32(25, 75, 170), eng::Color32(255, 255, 255));
    MeshKit post;
    post.SetColor(colors::kSteel);
    post.Cylinder({0, 0, 0}, {0, 2.9f, 0}, 0.05f, 6);
    post.SetColor(Color(0.1f, 0.3f, 0.65f));
    post.Box({0, 2.6f, 0}, {0.04f, 0.5f, 1.0f});
    const int32_t sign = m.Add("Sign", post.Build("HalteSignPost"), Palette::Flat(), -1, {2.9f, 0, 1.0f});
    MeshKit face;
    face.SetUv([](const Vector3& p, const Vector3& n) {
        const float u = (p.z + 0.48f) / 0.96f;
        return Vector2(n.x > 0 ? u : 1.0f - u, (p.y - 2.37f) / 0.46f);
    });
    face.Quad({0.022f, 2.37f, -0.48f}, {0.022f, 2.83f, -0.48f}, {0.022f, 2.83f, 0.48f}, {0.022f, 2.37f, 0.48f});
    face.Quad({-0.022f, 2.37f, 0.48f}, {-0.022f, 2.83f, 0.48f}, {-0.022f, 2.83f, -0.48f}, {-0.022f, 2.37f, -0.48f});
    m.Add("SignFace", face.Build("HalteSignFace"), Palette::Printed("HalteSign", word), sign);
    m.Anchor("Waiting", {0, 0.16f, 0.4f});
    return m;
}

}  // namespace game::models
