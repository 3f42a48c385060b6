// A street lamp: a tapered pole, an arm reaching over the road (+z) and the lamp head; its
// "Glow" shows at night.
#include "world/models/MeshKit.h"
#include "world/models/Palette.h"
#include "world/models/StreetModels.h"

namespace game::models {

using eng::Color;

Model BuildStreetLamp(int) {
    Model m;
    MeshKit k;
    k.SetColor(colors::kConcrete);
    k.Box({0, 0.15f, 0}, {0.5f, 0.3f, 0.5f});
    k.SetColor(colors::kSteel);
    k.Cone({0, 0.3f, 0}, {0, 7.0f, 0}, 0.1f, 0.06f, 8);
    k.Cylinder({0, 6.9f, 0}, {0, 7.3f, 0.6f}, 0.05f, 6);
    k.Cylinder({0, 7.3f, 0.6f}, {0, 7.35f, 1.6f}, 0.05f, 6);
    k.SetColor(colors::kDarkSteel);
    k.Frustum({0, 7.33f, 1.9f}, {0.35f, 0.14f, 0.8f}, {0.06f, 0.1f});
    m.Add("Pole", k.Build("StreetLampPole"), Palette::Flat());
    MeshKit lens;
    lens.SetColor(Color(0.95f, 0.92f, 0.8f));
    lens.Box({0, 7.25f, 1.9f}, {0.26f, 0.03f, 0.6f});
    m.Add("Lens", lens.Build("StreetLampLens"), Palette::Lens());
    MeshKit glow;
    glow.SetColor(Color(1.0f, 0.85f, 0.55f));
    glow.Ball({0, 7.1f, 1.9f}, {0.6f, 0.3f, 0.8f}, 1);
    ModelPart g;
    g.name = "Glow";
    g.mesh = glow.Build("StreetLampGlow");
    g.material = Palette::Glow();
    g.active = false;
    m.Add(std::move(g));
    return m;
}

}  // namespace game::models
