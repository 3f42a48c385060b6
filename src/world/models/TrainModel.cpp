// The train that holds up the crossing: a diesel engine in the railway's
// orange and blue, and passenger carriages with a window band and doors.
// Both run along +z on bogies whose wheels sit on the rails' height (0).
#include "world/models/MeshKit.h"
#include "world/models/Palette.h"
#include "world/models/StreetModels.h"

namespace game::models {

using eng::Color;
using eng::Vector3;

namespace {

constexpr float kGauge = 1.067f;  // Indonesia's narrow gauge, m
// It is also the height of the wheel axis, which puts the lowest point of the tread at 0, the top
// of the rails.
constexpr float kWheelRadius = 0.45f;

// Adds one bogie centred at z to the caller's kit: a frame and four wheels on two axles 1.6 apart.
// Each wheel is 0.12 wide and centred 0.05 outside half the gauge, so it covers x = 0.5235 to
// 0.6435. The kit's colour is left black, so callers set their own next.
void Bogie(MeshKit& k, float z) {
    k.SetColor(colors::kDarkSteel);
    k.Box({0, 0.75f, z}, {2.2f, 0.35f, 2.6f});
    k.SetColor(colors::kBlack);
    for (float dz : {-0.8f, 0.8f})
        for (float x : {-kGauge * 0.5f - 0.05f, kGauge * 0.5f + 0.05f})
            k.Cylinder({x - 0.06f, kWheelRadius, z + dz}, {x + 0.06f, kWheelRadius, z + dz}, kWheelRadius, 10);
}

}  // namespace

// The cab stands at the +z end, which is the front, and the long hood trails behind it. Positions
// at the front are written from kLength * 0.5, so they follow the length if it changes; the
// bogies' places at -4.5 and 4.5 do not.
Model BuildTrainEngine(int) {
    constexpr float kLength = 15.0f;
    const Color orange{0.92f, 0.45f, 0.1f}, blue{0.12f, 0.25f, 0.55f};
    Model m;
    MeshKit k;
    Bogie(k, -4.5f);
    Bogie(k, 4.5f);
    k.SetColor(colors::kBlack);
    k.Box({0, 1.2f, 0}, {2.8f, 0.35f, kLength});  // the frame
    k.SetColor(orange);
    k.Frustum({0, 2.3f, -1.2f}, {2.2f, 1.9f, kLength - 4.0f}, {0.15f, 0.0f});  // the long hood
    k.SetColor(blue);
    // The blue band is 0.04 wider than the hood's base, so it stands proud of the orange sides
    // instead of sharing their plane.
    k.Box({0, 1.55f, -1.2f}, {2.24f, 0.3f, kLength - 4.0f});
    k.SetColor(orange);
    k.Box({0, 2.55f, kLength * 0.5f - 1.6f}, {2.8f, 2.4f, 2.4f});  // the cab
    k.SetColor(colors::kWhite);
    k.Frustum({0, 3.85f, kLength * 0.5f - 1.6f}, {2.8f, 0.2f, 2.4f}, {0.15f, 0.15f});
    k.SetColor(colors::kDarkSteel);
    k.Cylinder({0, 3.25f, -3.0f}, {0, 3.6f, -3.0f}, 0.25f, 8);  // exhaust stack
    k.SetColor(colors::kYellow);
    k.Box({0, 1.45f, kLength * 0.5f + 0.02f}, {2.4f, 0.12f, 0.06f});
    m.Add("Engine", k.Build("TrainEngine"), Palette::Flat());
    MeshKit glass;
    glass.SetColor(Color(0.2f, 0.3f, 0.38f));
    // The cab's front face is at z = 7.1 and this pane is centred at 7.11, so it shows through the
    // face by 0.025. The side panes stand out from x = 1.4 by the same amount.
    glass.Box({0, 3.05f, kLength * 0.5f - 0.39f}, {2.3f, 0.9f, 0.03f});
    for (float x : {-1.41f, 1.41f}) glass.Box({x, 3.05f, kLength * 0.5f - 1.6f}, {0.03f, 0.8f, 1.4f});
    m.Add("Windows", glass.Build("TrainEngineGlass"), Palette::Glass());
    MeshKit lamps;
    lamps.SetColor(Color(1.0f, 0.96f, 0.8f));
    for (float x : {-0.9f, 0.9f}) lamps.Box({x, 1.75f, kLength * 0.5f + 0.03f}, {0.25f, 0.2f, 0.04f});
    m.Add("Headlights", lamps.Build("TrainHeadlights"), Palette::Lens());
    return m;
}

Model BuildTrainCarriage(int) {
    constexpr float kLength = 20.0f;
    Model m;
    MeshKit k;
    Bogie(k, -7.0f);
    Bogie(k, 7.0f);
    k.SetColor(colors::kBlack);
    k.Box({0, 1.15f, 0}, {2.7f, 0.3f, kLength});
    k.SetColor(Color(0.92f, 0.92f, 0.9f));
    // The layers stack without gaps: frame from 1.0 to 1.3, body to 3.6, roof to 3.9.
    k.Box({0, 2.45f, 0}, {2.9f, 2.3f, kLength});
    k.SetColor(Color(0.6f, 0.62f, 0.65f));
    k.Frustum({0, 3.75f, 0}, {2.9f, 0.3f, kLength}, {0.3f, 0.05f});  // the curved roof, in two steps
    k.SetColor(Color(0.12f, 0.25f, 0.55f));
    // The body's side is at x = 1.45. The stripe reaches 1.46 and the doors 1.461, so a door
    // covers the stripe where they cross, and no two outer faces lie in one plane to flicker.
    for (float x : {-1.455f, 1.455f}) k.Box({x, 1.75f, 0}, {0.01f, 0.18f, kLength});
    k.SetColor(Color(0.3f, 0.32f, 0.35f));
    for (float z : {-kLength * 0.5f + 1.0f, kLength * 0.5f - 1.0f})
        for (float x : {-1.456f, 1.456f}) k.Box({x, 2.3f, z}, {0.01f, 1.9f, 0.85f});  // doors
    m.Add("Carriage", k.Build("TrainCarriage"), Palette::Flat());
    MeshKit glass;
    glass.SetColor(Color(0.2f, 0.3f, 0.38f));
    // One long pane per side stops 2 m short of each end, at z = 8; the doors begin at 8.575, so
    // glass and doors do not overlap.
    for (float x : {-1.452f, 1.452f}) glass.Box({x, 2.75f, 0}, {0.02f, 0.75f, kLength - 4.0f});
    m.Add("Windows", glass.Build("TrainCarriageGlass"), Palette::Glass());
    return m;
}

}  // namespace game::models
