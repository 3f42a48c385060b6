// A working pickup: a short two-seat cab and an open bed with drop sides.
#include "world/models/Palette.h"
#include "world/models/TrafficModels.h"

namespace game::models {

VehicleShape PickupShape(int variant) {
    const eng::Color paints[] = {{0.2f, 0.35f, 0.7f}, {0.9f, 0.9f, 0.9f}, {0.15f, 0.45f, 0.25f}};
    VehicleShape s;
    s.length = 4.6f;
    s.width = 1.7f;
    s.frontAxle = 1.6f;
    s.rearAxle = -1.2f;
    s.wheelRadius = 0.34f;
    s.bodyBottom = 0.32f;
    s.beltLine = 1.05f;
    s.hoodDrop = 0.1f;
    s.cabinFront = 1.05f;
    s.cabinBack = -0.25f;
    s.roofFront = 0.45f;
    s.roofBack = -0.22f;
    s.roofHeight = 1.75f;
    s.paint = paints[variant % 3];
    return s;
}

Model BuildPickup(int variant) {
    const VehicleShape s = PickupShape(variant);
    VehicleBody b;
    VehicleKit::Body(b, s);
    // The bed: a floor and three drop sides behind the cab (the body's top is its floor).
    const float back = -s.length * 0.5f, front = -0.3f, x = s.width * 0.5f, top = s.beltLine + 0.32f;
    b.paint.SetColor(s.paint);
    b.paint.Box({x - 0.03f, (s.beltLine + top) * 0.5f, (back + front) * 0.5f}, {0.06f, top - s.beltLine, front - back});
    b.paint.Box({-x + 0.03f, (s.beltLine + top) * 0.5f, (back + front) * 0.5f}, {0.06f, top - s.beltLine, front - back});
    b.paint.Box({0, (s.beltLine + top) * 0.5f, back + 0.03f}, {2.0f * x - 0.12f, top - s.beltLine, 0.06f});
    b.paint.Box({0, (s.beltLine + top) * 0.5f + 0.05f, front + 0.03f}, {2.0f * x - 0.12f, top - s.beltLine + 0.1f, 0.06f});
    b.paint.SetColor(colors::kDarkSteel);
    b.paint.Box({0, s.beltLine + 0.01f, (back + front) * 0.5f}, {2.0f * x - 0.12f, 0.02f, front - back - 0.12f});
    b.paint.SetColor(colors::kBlack);
    b.paint.Box({0, 0.8f, s.length * 0.5f + 0.01f}, {0.9f, 0.2f, 0.03f});
    return VehicleKit::Finish("Pickup", b, s);
}

}  // namespace game::models
