// The bus terminal: a long hall under a wide tiled roof, glass along its front,
// the TERMINAL board, and a platform with three covered bays for the buses.
#include "world/models/MeshKit.h"
#include "world/models/ModelTextures.h"
#include "world/models/Palette.h"
#include "world/models/StreetModels.h"

namespace game::models {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

Model BuildTerminal(int) {
    constexpr float kHall = 30.0f, kDepth = 8.0f, kWall = 4.5f;
    Model m;
    MeshKit k;
    k.SetColor(colors::kConcrete);
    k.Box({0, 0.1f, 4.0f}, {kHall + 4.0f, 0.2f, kDepth + 10.0f});  // floor and platform
    k.SetColor(Color(0.9f, 0.87f, 0.8f));
    k.Box({0, kWall * 0.5f + 0.2f, -1.0f}, {kHall, kWall, kDepth});
    // The roof: a long hipped outline seen from the end, run along the hall.
    k.SetColor(Color(0.62f, 0.27f, 0.18f));
    const Vector2 roof[] = {{-kDepth * 0.5f - 2.2f, kWall + 0.2f}, {kDepth * 0.5f + 2.2f, kWall + 0.2f},
                            {kDepth * 0.5f + 2.2f, kWall + 0.45f}, {0.5f, kWall + 3.0f},
                            {-0.5f, kWall + 3.0f}, {-kDepth * 0.5f - 2.2f, kWall + 0.45f}};
    k.Place({0, 0, -1.0f});
    k.ExtrudeX(roof, -kHall * 0.5f - 1.5f, kHall * 0.5f + 1.5f);
    k.ResetPlacement();
    // The bays: a kerb, yellow edge and a canopy on posts for each.
    for (int bay = 0; bay < 3; ++bay) {
        const float x = -9.0f + 9.0f * float(bay);
        k.SetColor(colors::kYellow);
        k.Box({x + 3.4f, 0.22f, 8.0f}, {0.3f, 0.05f, 8.0f});
        k.SetColor(colors::kDarkSteel);
        for (float z : {5.0f, 11.0f}) k.Box({x - 3.0f, 1.9f, z}, {0.2f, 3.4f, 0.2f});
        k.SetColor(colors::kRoofGreen);
        k.Frustum({x, 3.65f, 8.0f}, {7.0f, 0.2f, 7.5f}, {0.1f, 0.1f});
    }
    m.Add("Hall", k.Build("TerminalHall"), Palette::Flat());

    MeshKit glass;
    glass.SetColor(Color(0.25f, 0.4f, 0.5f));
    for (int i = 0; i < 6; ++i) glass.Box({-12.5f + 5.0f * float(i), 2.1f, 3.01f}, {4.2f, 2.8f, 0.04f});
    m.Add("Windows", glass.Build("TerminalGlass"), Palette::Glass());

    static const auto word = ModelTextures::Sign("TERMINAL", eng::Color32(30, 110, 60), eng::Color32(255, 255, 255), 128, 24);
    MeshKit board;
    // Seen from the platform (+z), +x is on the left.
    board.SetUv([](const Vector3& p, const Vector3&) { return Vector2((5.0f - p.x) / 10.0f, (p.y - 4.0f) / 1.4f); });
    board.Quad({5.0f, 4.0f, 3.4f}, {5.0f, 5.4f, 3.4f}, {-5.0f, 5.4f, 3.4f}, {-5.0f, 4.0f, 3.4f});
    m.Add("Board", board.Build("TerminalBoard"), Palette::Printed("TerminalBoard", word));
    for (int bay = 0; bay < 3; ++bay) m.Anchor("Bay" + std::to_string(bay + 1), {-9.0f + 9.0f * float(bay), 0.2f, 8.0f});
    return m;
}

}  // namespace game::models
