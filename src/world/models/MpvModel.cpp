// A seven-seat people carrier, the family car of Indonesian roads: long cabin, roof rails.
#include "world/models/Palette.h"
#include "world/models/TrafficModels.h"

namespace game::models {

// Lengths run along z from the middle of the car, front positive, so the nose is at 2.25 and the
// cabin spans 1.0 to -2.2. Paints repeat every four variants; a negative variant would index
// before the table.
VehicleShape MpvShape(int variant) {
    const eng::Color paints[] = {{0.9f, 0.9f, 0.9f}, {0.45f, 0.47f, 0.5f}, {0.1f, 0.1f, 0.11f}, {0.55f, 0.1f, 0.12f}};
    VehicleShape s;
    s.length = 4.5f;
    s.width = 1.75f;
    s.frontAxle = 1.45f;
    s.rearAxle = -1.3f;
    s.wheelRadius = 0.33f;
    s.beltLine = 1.02f;
    s.hoodDrop = 0.18f;
    s.cabinFront = 1.0f;
    s.cabinBack = -2.2f;
    s.roofFront = 0.2f;
    s.roofBack = -2.05f;
    s.roofHeight = 1.72f;
    s.paint = paints[variant % 4];
    return s;
}

Model BuildMpv(int variant) {
    const VehicleShape s = MpvShape(variant);
    VehicleBody b;
    VehicleKit::Body(b, s);
    b.paint.SetColor(colors::kDarkSteel);
    // The rails run from z 0.05 to -1.85, inside the roof's 0.2 to -2.05, so they do not overhang
    // it.
    for (float x : {-0.62f, 0.62f}) b.paint.Box({x, s.roofHeight + 0.09f, -0.9f}, {0.05f, 0.05f, 1.9f});  // roof rails
    b.paint.SetColor(colors::kChrome);
    b.paint.Box({0, 0.78f, s.length * 0.5f + 0.01f}, {0.8f, 0.16f, 0.03f});
    return VehicleKit::Finish("MPV", b, s);
}

}  // namespace game::models
