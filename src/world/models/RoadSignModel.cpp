// Road signs on a post: a round or square board with its picture from the road-sign atlas
// (speed limit, no entry, bus stop ahead, railway crossing), facing +z.
#include "world/models/MeshKit.h"
#include "world/models/ModelTextures.h"
#include "world/models/Palette.h"
#include "world/models/StreetModels.h"

namespace game::models {

using eng::Vector2;
using eng::Vector3;

Model BuildRoadSign(int variant) {
    constexpr float kHalf = 0.32f, kHeight = 2.3f;
    const bool round = variant < 2;
    Model m;
    MeshKit k;
    k.SetColor(colors::kSteel);
    k.Cylinder({0, 0, 0}, {0, kHeight + kHalf, 0}, 0.04f, 6);
    k.SetColor(colors::kSteel);
    if (round)
        k.Cylinder({0, kHeight, -0.03f}, {0, kHeight, 0.01f}, kHalf + 0.01f, 12);
    else
        k.Box({0, kHeight, -0.01f}, {2 * kHalf + 0.02f, 2 * kHalf + 0.02f, 0.04f});
    m.Add("Post", k.Build("SignPost"), Palette::Flat());

    MeshKit face;
    const float cell = 1.0f / ModelTextures::kRoadSignKinds;
    face.SetUv([=](const Vector3& p, const Vector3&) {
        return Vector2(cell * (float(variant) + 0.5f - 0.5f * p.x / kHalf), 0.5f + 0.5f * (p.y - kHeight) / kHalf);
    });
    std::vector<Vector3> outline;
    if (round) {
        // Clockwise seen from the front (+z looking back along -z): the ring's own order reversed.
        auto ring = Ring({0, kHeight, 0.0115f}, {0, 0, 1}, kHalf, 12);
        outline.assign(ring.rbegin(), ring.rend());
    } else {
        outline = {{kHalf, kHeight - kHalf, 0.0115f}, {kHalf, kHeight + kHalf, 0.0115f}, {-kHalf, kHeight + kHalf, 0.0115f},
                   {-kHalf, kHeight - kHalf, 0.0115f}};
    }
    face.Fan(outline);
    static const auto material = Palette::Printed("RoadSigns", ModelTextures::RoadSigns());
    m.Add("Face", face.Build("SignFace"), material);
    return m;
}

}  // namespace game::models
