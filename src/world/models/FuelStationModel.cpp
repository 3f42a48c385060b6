// The SPBU: a wide canopy on four columns over two pump islands, and the tall sign by the road.
#include "world/models/MeshKit.h"
#include "world/models/ModelTextures.h"
#include "world/models/Palette.h"
#include "world/models/StreetModels.h"

namespace game::models {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

// The canopy stands high enough for a coach and the camera following it to
// pass under it beside the pumps.
constexpr float kCanopyUnderside = 7.5f;  // metres
constexpr float kSignTop = 9.0f;          // the pole; the sign hangs over the canopy's height
constexpr float kSignZ = 2.0f;            // in line with the front pumps: clear of the lane the canopy reaches over

Model BuildFuelStation(int) {
    Model m;
    MeshKit k;
    k.SetColor(colors::kConcrete);
    k.Box({0, 0.05f, 0}, {18.0f, 0.1f, 12.0f});
    k.SetColor(colors::kWhite);
    for (float x : {-6.0f, 6.0f})
        for (float z : {-3.0f, 3.0f}) k.Box({x, kCanopyUnderside * 0.5f + 0.05f, z}, {0.5f, kCanopyUnderside, 0.5f});
    k.Box({0, kCanopyUnderside + 0.3f, 0}, {16.0f, 0.6f, 10.0f});
    k.SetColor(colors::kRed);
    k.Box({0, kCanopyUnderside + 0.2f, 0}, {16.1f, 0.3f, 10.1f});  // the fascia band
    // Two islands, two pumps each.
    for (float z : {-2.0f, 2.0f}) {
        k.SetColor(Color(0.85f, 0.84f, 0.8f));
        k.Box({0, 0.18f, z}, {7.0f, 0.16f, 1.2f});
        for (float x : {-2.0f, 2.0f}) {
            k.SetColor(colors::kWhite);
            k.Box({x, 1.05f, z}, {0.9f, 1.6f, 0.6f});
            k.SetColor(colors::kRed);
            k.Box({x, 1.95f, z}, {0.95f, 0.2f, 0.65f});
            k.SetColor(colors::kBlack);
            for (float side : {-1.0f, 1.0f}) k.Box({x, 1.4f, z + 0.3f * side}, {0.5f, 0.35f, 0.02f});  // displays
            k.SetColor(colors::kDarkSteel);
            k.Box({x + 0.5f, 0.9f, z}, {0.1f, 0.5f, 0.12f});  // the nozzle
        }
    }
    k.SetColor(colors::kSteel);
    k.Box({10.0f, kSignTop * 0.5f, kSignZ}, {0.3f, kSignTop, 0.3f});
    m.Add("Station", k.Build("FuelStation"), Palette::Flat());

    static const auto word = ModelTextures::Sign("SPBU", eng::Color32(220, 30, 30), eng::Color32(255, 255, 255));
    MeshKit sign;
    sign.SetUv([](const Vector3& p, const Vector3& n) {
        const float u = (p.x - 8.8f) / 2.4f;
        return Vector2(n.z > 0 ? 1.0f - u : u, (p.y - (kSignTop - 1.6f)) / 1.2f);  // each face reads left to right
    });
    sign.Box({10.0f, kSignTop - 1.0f, kSignZ}, {2.4f, 1.2f, 0.3f});
    m.Add("Sign", sign.Build("SpbuSign"), Palette::Printed("SpbuSign", word));
    m.Anchor("PumpA", {-2.0f, 0.1f, -3.2f});
    m.Anchor("PumpB", {-2.0f, 0.1f, 3.2f});
    return m;
}

}  // namespace game::models
