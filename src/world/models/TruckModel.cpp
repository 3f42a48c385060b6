// A medium box truck: a flat-fronted cab, a steel cargo box, dual-height bumpers.
#include "world/models/Palette.h"
#include "world/models/TrafficModels.h"

namespace game::models {

VehicleShape TruckShape(int variant) {
    const eng::Color cabs[] = {{0.9f, 0.85f, 0.2f}, {0.2f, 0.45f, 0.75f}, {0.85f, 0.25f, 0.15f}};
    VehicleShape s;
    s.length = 7.2f;
    s.width = 2.3f;
    s.frontAxle = 2.5f;
    s.rearAxle = -1.9f;
    s.wheelRadius = 0.48f;
    s.wheelWidth = 0.3f;
    s.bodyBottom = 0.45f;
    s.beltLine = 1.3f;
    s.hoodDrop = 0.0f;
    s.cabinFront = 3.6f;
    s.cabinBack = 1.9f;
    s.roofFront = 3.5f;
    s.roofBack = 1.9f;
    s.roofHeight = 2.55f;
    s.cabinInset = 0.08f;
    // The remainder suits variants from 0 up; a negative one would give a negative index.
    // TrafficModels clamps to 0 to 2 before calling.
    s.paint = cabs[variant % 3];
    return s;
}

Model BuildTruck(int variant) {
    const VehicleShape s = TruckShape(variant);
    VehicleBody b;
    VehicleKit::Body(b, s);
    // The cargo box behind the cab, and the cab's back wall.
    b.paint.SetColor(eng::Color(0.82f, 0.82f, 0.8f));
    // The box runs from z = -3.5 to 1.7, leaving 0.2 before the cab's back at 1.9.
    b.paint.Box({0, 2.05f, -0.9f}, {s.width + 0.1f, 1.9f, 5.2f});
    b.paint.SetColor(colors::kSteel);
    // Seven ribs, from z = -3.3 to 1.5. They are 0.04 wider than the box but equally tall, so they
    // stand out only at its sides, by 0.02 each.
    for (float z = -3.3f; z < 1.6f; z += 0.8f) b.paint.Box({0, 2.05f, z}, {s.width + 0.14f, 1.9f, 0.05f});
    b.paint.SetColor(s.paint);
    // The wall fills the height between belt line and roof: its centre is 1.925 and its height
    // 1.25, so it reaches from 1.3 to 2.55. Taking both from the shape keeps it fitting if the cab
    // changes.
    b.paint.Box({0, (s.beltLine + s.roofHeight) * 0.5f, 1.92f}, {s.width - 0.1f, s.roofHeight - s.beltLine, 0.06f});
    b.paint.SetColor(colors::kBlack);
    b.paint.Box({0, 1.0f, s.length * 0.5f + 0.01f}, {1.3f, 0.35f, 0.03f});
    // The extra boxes must be in b before this call, which makes the finished model from it.
    return VehicleKit::Finish("Truck", b, s);
}

}  // namespace game::models
