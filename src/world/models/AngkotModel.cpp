// The angkot: a little minibus with a side entrance and benches, painted in its route's colour.
#include "world/models/Palette.h"
#include "world/models/TrafficModels.h"

namespace game::models {

VehicleShape AngkotShape(int variant) {
    const eng::Color paints[] = {{0.2f, 0.6f, 0.3f}, {0.15f, 0.45f, 0.8f}, {0.85f, 0.2f, 0.55f}};
    VehicleShape s;
    s.length = 4.2f;
    s.width = 1.68f;
    s.frontAxle = 1.45f;
    s.rearAxle = -1.05f;
    s.wheelRadius = 0.3f;
    s.beltLine = 1.05f;
    s.hoodDrop = 0.05f;
    s.cabinFront = 1.6f;
    s.cabinBack = -2.08f;
    s.roofFront = 1.2f;
    s.roofBack = -2.02f;
    s.roofHeight = 1.95f;
    s.cabinInset = 0.06f;
    s.paint = paints[variant % 3];
    return s;
}

Model BuildAngkot(int variant) {
    const VehicleShape s = AngkotShape(variant);
    VehicleBody b;
    VehicleKit::Body(b, s);
    // A white band under the windows, and the open side door on the left, where passengers hop on.
    b.paint.SetColor(colors::kWhite);
    for (float x : {-s.width * 0.5f - 0.004f, s.width * 0.5f + 0.004f}) b.paint.Box({x, 0.98f, -0.2f}, {0.01f, 0.08f, 3.6f});
    b.paint.SetColor(eng::Color(0.08f, 0.08f, 0.09f));
    b.paint.Box({-s.width * 0.5f - 0.006f, 1.2f, 0.45f}, {0.01f, 1.1f, 0.75f});
    b.paint.SetColor(colors::kYellow);
    b.paint.Box({0, s.roofHeight + 0.12f, 1.05f}, {0.9f, 0.14f, 0.06f});  // the route board
    return VehicleKit::Finish("Angkot", b, s);
}

}  // namespace game::models
