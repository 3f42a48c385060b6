// The city bus of the traffic: a low boxy 11 m body, glass all round, two doors on the left.
#include "world/models/Palette.h"
#include "world/models/TrafficModels.h"

namespace game::models {

VehicleShape CityBusShape(int variant) {
    const eng::Color paints[] = {{0.15f, 0.4f, 0.75f}, {0.85f, 0.45f, 0.1f}, {0.25f, 0.6f, 0.35f}};
    VehicleShape s;
    s.length = 11.0f;
    s.width = 2.5f;
    s.frontAxle = 3.3f;
    s.rearAxle = -2.6f;
    s.wheelRadius = 0.48f;
    s.wheelWidth = 0.3f;
    s.bodyBottom = 0.3f;
    s.beltLine = 1.25f;
    s.hoodDrop = 0.0f;
    s.cabinFront = 5.5f;
    s.cabinBack = -5.5f;
    s.roofFront = 5.45f;
    s.roofBack = -5.45f;
    s.roofHeight = 3.0f;
    s.cabinInset = 0.05f;
    s.paint = paints[variant % 3];
    return s;
}

Model BuildCityBus(int variant) {
    const VehicleShape s = CityBusShape(variant);
    VehicleBody b;
    VehicleKit::Body(b, s);
    b.paint.SetColor(colors::kWhite);
    b.paint.Frustum({0, s.roofHeight + 0.15f, -1.5f}, {1.6f, 0.24f, 3.0f}, {0.1f, 0.1f});  // roof unit
    b.paint.SetColor(eng::Color(0.08f, 0.08f, 0.09f));
    for (float z : {4.2f, -0.4f}) b.paint.Box({-s.width * 0.5f - 0.006f, 1.5f, z}, {0.01f, 2.4f, 1.1f});  // the doors
    b.paint.SetColor(colors::kBlack);
    b.paint.Box({0, 2.85f, s.length * 0.5f + 0.01f}, {1.6f, 0.22f, 0.03f});
    return VehicleKit::Finish("City bus", b, s);
}

}  // namespace game::models
