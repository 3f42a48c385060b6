// A traffic light: a pole with an arm reaching over the road (towards the
// model's -x), the head with three hooded lenses hanging from its end, clear
// of the kerb's trees, and under it the black board of the seconds left. The lenses are named so the light's
// controller can show their glows (GlowRed, ...); "Countdown" is where the
// seconds are written, turned so they read from in front.
#include "world/models/MeshKit.h"
#include "world/models/Palette.h"
#include "world/models/StreetModels.h"

namespace game::models {

using eng::Color;
using eng::Vector3;

namespace {
constexpr float kPoleHeight = 5.6f;
constexpr float kArmHeight = 5.45f;
constexpr float kHeadX = -3.2f;  // metres out over the road
constexpr float kHeadY = 4.85f;  // the head's centre, hanging under the arm
constexpr float kTopLens = kHeadY + 0.33f;
constexpr float kBoardY = kHeadY - 0.83f;
}  // namespace

Model BuildTrafficLight(int) {
    Model m;
    MeshKit k;
    k.SetColor(colors::kDarkSteel);
    k.Cylinder({0, 0, 0}, {0, kPoleHeight, 0}, 0.1f, 8);
    k.Cylinder({0.05f, kArmHeight, 0}, {kHeadX - 0.15f, kArmHeight, 0}, 0.06f, 6);
    k.SetColor(colors::kBlack);
    k.Box({kHeadX, kHeadY, 0.1f}, {0.38f, 1.1f, 0.3f});
    for (int i = 0; i < 3; ++i) k.Box({kHeadX, kTopLens - 0.33f * float(i), 0.32f}, {0.32f, 0.03f, 0.14f});  // hoods
    k.Box({kHeadX, kBoardY, 0.1f}, {0.5f, 0.42f, 0.22f});  // the countdown board
    k.SetColor(colors::kWhite);
    k.Box({kHeadX, kHeadY, -0.06f}, {0.46f, 1.2f, 0.02f});  // the back board
    m.Add("Pole", k.Build("TrafficLightPole"), Palette::Flat());
    const struct {
        const char* lamp;
        const char* glow;
        Color off, on;
    } lamps[] = {{"LampRed", "GlowRed", {0.35f, 0.05f, 0.05f}, {1.0f, 0.15f, 0.1f}},
                 {"LampYellow", "GlowYellow", {0.35f, 0.28f, 0.05f}, {1.0f, 0.8f, 0.1f}},
                 {"LampGreen", "GlowGreen", {0.05f, 0.3f, 0.12f}, {0.2f, 1.0f, 0.4f}}};
    for (int i = 0; i < 3; ++i) {
        MeshKit lens;
        lens.SetColor(lamps[i].off);
        lens.Cylinder({0, 0, 0}, {0, 0, 0.04f}, 0.12f, 10);
        const int32_t p = m.Add(lamps[i].lamp, lens.Build(lamps[i].lamp), Palette::Lens(), -1, {kHeadX, kTopLens - 0.35f * float(i), 0.25f});
        MeshKit glow;
        glow.SetColor(lamps[i].on);
        glow.Ball({0, 0, 0.06f}, {0.2f, 0.2f, 0.08f}, 1);
        ModelPart g;
        g.name = lamps[i].glow;
        g.parent = p;
        g.mesh = glow.Build(lamps[i].glow);
        g.material = Palette::Glow();
        g.active = false;
        m.Add(std::move(g));
    }
    // Just proud of the board's face; its right is the model's left, as a driver in front sees it.
    m.Anchor("Countdown", {kHeadX, kBoardY, 0.225f}, -1, eng::Quat::Euler(0.0f, 180.0f, 0.0f));
    return m;
}

}  // namespace game::models
