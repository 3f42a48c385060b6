// A traffic light: a pole and a head with three hooded lenses, and under it
// the black board of the seconds left. The lenses are named so the light's
// controller can show their glows (GlowRed, ...); "Countdown" is where the
// seconds are written, turned so they read from in front.
#include "world/models/MeshKit.h"
#include "world/models/Palette.h"
#include "world/models/StreetModels.h"

namespace game::models {

using eng::Color;
using eng::Vector3;

Model BuildTrafficLight(int) {
    Model m;
    MeshKit k;
    k.SetColor(colors::kDarkSteel);
    k.Cylinder({0, 0, 0}, {0, 3.3f, 0}, 0.08f, 8);
    k.SetColor(colors::kBlack);
    k.Box({0, 3.55f, 0.1f}, {0.38f, 1.1f, 0.3f});
    for (int i = 0; i < 3; ++i) k.Box({0, 3.88f - 0.33f * float(i), 0.32f}, {0.32f, 0.03f, 0.14f});  // hoods
    k.Box({0, 2.72f, 0.1f}, {0.5f, 0.42f, 0.22f});  // the countdown board
    k.SetColor(colors::kWhite);
    k.Box({0, 3.55f, -0.06f}, {0.46f, 1.2f, 0.02f});  // the back board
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
        const int32_t p = m.Add(lamps[i].lamp, lens.Build(lamps[i].lamp), Palette::Lens(), -1, {0, 3.88f - 0.35f * float(i), 0.25f});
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
    m.Anchor("Countdown", {0, 2.72f, 0.225f}, -1, eng::Quat::Euler(0.0f, 180.0f, 0.0f));
    return m;
}

}  // namespace game::models
