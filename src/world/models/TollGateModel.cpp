// A toll lane: the booth on its island, the striped barrier arm ("Plang",
// lifting about its forward axis) and the gantry with the GERBANG TOL board.
#include "world/models/MeshKit.h"
#include "world/models/ModelTextures.h"
#include "world/models/Palette.h"
#include "world/models/StreetModels.h"

namespace game::models {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

Model BuildTollGate(int) {
    Model m;
    MeshKit k;
    k.SetColor(colors::kYellow);
    k.Box({0, 0.15f, 0}, {1.6f, 0.3f, 8.0f});  // island
    k.SetColor(colors::kWhite);
    k.Box({0, 1.55f, 0}, {1.4f, 2.5f, 2.4f});  // booth
    k.SetColor(Color(0.2f, 0.4f, 0.65f));
    k.Frustum({0, 2.95f, 0}, {1.8f, 0.3f, 2.8f}, {0.1f, 0.1f});
    k.SetColor(colors::kDarkSteel);
    for (float x : {-4.2f, 4.2f}) k.Box({x, 3.0f, 3.5f}, {0.3f, 6.0f, 0.3f});
    k.SetColor(Color(0.15f, 0.35f, 0.6f));
    // The beam spans x = -4.4 to 4.4 and so covers the outer faces of the posts, which end at
    // 4.35.
    k.Box({0, 5.6f, 3.5f}, {8.8f, 0.9f, 0.4f});
    k.SetColor(colors::kDarkSteel);
    k.Box({0.85f, 0.9f, -1.6f}, {0.3f, 1.2f, 0.3f});  // the arm's post
    m.Add("Booth", k.Build("TollBooth"), Palette::Flat());

    MeshKit windows;
    windows.SetColor(Color(0.3f, 0.45f, 0.55f));
    // The glass is 0.05 wider than the booth but 0.6 shorter along z, so it shows only on the two
    // x sides, standing out by 0.025.
    windows.Box({0, 1.9f, 0}, {1.45f, 1.0f, 1.8f});
    m.Add("Windows", windows.Build("TollWindows"), Palette::Glass());

    // Being static, the painted word is made on the first call and reused by later ones.
    static const auto word = ModelTextures::Sign("GERBANG TOL", eng::Color32(30, 80, 150), eng::Color32(255, 255, 255), 128, 24);
    MeshKit board;
    // This board faces -z, where +x is on the right, so u grows with x: -4.2 gives 0 and 4.2 gives
    // 1. The Terminal board faces +z and has to run the other way. The quad's z of 3.29 puts it
    // 0.01 in front of the beam.
    board.SetUv([](const Vector3& p, const Vector3&) { return Vector2((p.x + 4.2f) / 8.4f, (p.y - 5.2f) / 0.8f); });
    board.Quad({-4.2f, 5.2f, 3.29f}, {-4.2f, 6.0f, 3.29f}, {4.2f, 6.0f, 3.29f}, {4.2f, 5.2f, 3.29f});
    m.Add("Board", board.Build("TollBoard"), Palette::Printed("TollBoard", word));

    MeshKit arm;
    for (int i = 0; i < 8; ++i) {
        arm.SetColor(i % 2 == 0 ? colors::kRed : colors::kWhite);
        arm.Box({0.2f + 0.45f * float(i) + 0.225f, 0, 0}, {0.45f, 0.12f, 0.1f});
    }
    // The pivot lies inside the arm's post, 0.15 below its top. The first stripe starts 0.2 from
    // the pivot, at x = 1.05, just clear of the post's face at 1.0, and the last one ends at 4.65.
    const int32_t plang = m.Anchor("Plang", {0.85f, 1.35f, -1.6f});
    m.Add("Arm", arm.Build("TollArm"), Palette::Flat(), plang);
    return m;
}

}  // namespace game::models
