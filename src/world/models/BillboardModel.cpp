// A roadside billboard on two legs with a walkway, its poster facing +z.
#include "world/models/MeshKit.h"
#include "world/models/ModelTextures.h"
#include "world/models/Palette.h"
#include "world/models/StreetModels.h"

namespace game::models {

using eng::Vector2;
using eng::Vector3;

Model BuildBillboard(int variant) {
    constexpr float kWidth = 8.0f, kHeight = 4.0f, kBottom = 5.0f;
    Model m;
    MeshKit k;
    k.SetColor(colors::kDarkSteel);
    for (float x : {-2.5f, 2.5f}) k.Box({x, kBottom * 0.5f, -0.2f}, {0.35f, kBottom, 0.35f});
    k.Box({0, kBottom + kHeight * 0.5f, -0.1f}, {kWidth + 0.3f, kHeight + 0.3f, 0.15f});
    k.SetColor(colors::kSteel);
    k.Box({0, kBottom - 0.1f, 0.4f}, {kWidth, 0.06f, 0.7f});  // the walkway
    m.Add("Frame", k.Build("BillboardFrame"), Palette::Flat());
    MeshKit poster;
    poster.SetUv([](const Vector3& p, const Vector3&) {
        return Vector2((kWidth * 0.5f - p.x) / kWidth, (p.y - kBottom) / kHeight);  // +x is on the left seen from +z
    });
    const float z = -0.02f + 0.001f;
    poster.Quad({kWidth * 0.5f, kBottom, z}, {kWidth * 0.5f, kBottom + kHeight, z}, {-kWidth * 0.5f, kBottom + kHeight, z},
                {-kWidth * 0.5f, kBottom, z});
    m.Add("Poster", poster.Build("BillboardPoster"),
          Palette::Printed("Billboard", ModelTextures::Billboard(variant)));
    return m;
}

}  // namespace game::models
