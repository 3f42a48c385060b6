// The city taxi: a sedan in the fleet's blue (or white), with its lit roof sign.
#include "world/models/Palette.h"
#include "world/models/TrafficModels.h"

namespace game::models {

VehicleShape TaxiShape(int variant) {
    VehicleShape s;
    s.length = 4.4f;
    s.width = 1.7f;
    s.frontAxle = 1.35f;
    s.rearAxle = -1.3f;
    s.beltLine = 0.9f;
    s.hoodDrop = 0.1f;
    s.cabinFront = 0.7f;
    s.cabinBack = -1.25f;
    s.roofFront = 0.05f;
    s.roofBack = -0.9f;
    s.roofHeight = 1.42f;
    s.paint = variant == 0 ? eng::Color(0.35f, 0.65f, 0.9f) : eng::Color(0.92f, 0.92f, 0.9f);
    return s;
}

Model BuildTaxi(int variant) {
    const VehicleShape s = TaxiShape(variant);
    VehicleBody b;
    VehicleKit::Body(b, s);
    b.paint.SetColor(colors::kWhite);
    b.paint.Frustum({0, s.roofHeight + 0.14f, -0.42f}, {0.6f, 0.16f, 0.22f}, {0.04f, 0.02f});  // the roof sign
    b.paint.SetColor(variant == 0 ? eng::Color(0.1f, 0.25f, 0.55f) : eng::Color(0.85f, 0.55f, 0.1f));
    for (float x : {-s.width * 0.5f - 0.005f, s.width * 0.5f + 0.005f})
        b.paint.Box({x, 0.72f, 0.0f}, {0.01f, 0.08f, 2.6f});  // the fleet's stripe
    return VehicleKit::Finish("Taxi", b, s);
}

}  // namespace game::models
