// A small city hatchback (a Jakarta runabout): short nose, tall glass, hatch at the back.
#include "world/models/Palette.h"
#include "world/models/TrafficModels.h"

namespace game::models {

// Variant changes nothing but the paint, wrapping round the four colours (5 gives index 1, the
// red). It must not be negative, since the remainder could then be a negative index.
VehicleShape CityCarShape(int variant) {
    const eng::Color paints[] = {{0.85f, 0.85f, 0.86f}, {0.75f, 0.1f, 0.1f}, {0.15f, 0.3f, 0.6f}, {0.12f, 0.12f, 0.13f}};
    VehicleShape s;
    s.length = 3.8f;
    s.width = 1.66f;
    s.frontAxle = 1.22f;
    s.rearAxle = -1.2f;
    s.wheelRadius = 0.3f;
    s.beltLine = 0.92f;
    s.hoodDrop = 0.14f;
    s.cabinFront = 0.75f;
    s.cabinBack = -1.85f;
    s.roofFront = -0.05f;
    s.roofBack = -1.7f;
    s.roofHeight = 1.48f;
    s.paint = paints[variant % 4];
    return s;
}

Model BuildCityCar(int variant) {
    const VehicleShape s = CityCarShape(variant);
    VehicleBody b;
    VehicleKit::Body(b, s);
    b.paint.SetColor(colors::kBlack);
    // Centred at z 1.91 and 0.03 deep, it runs from 1.895 to 1.925, so its back sinks behind the
    // 1.9 nose line.
    b.paint.Box({0, 0.72f, s.length * 0.5f + 0.01f}, {0.7f, 0.12f, 0.03f});  // grille
    return VehicleKit::Finish("City car", b, s);
}

}  // namespace game::models
