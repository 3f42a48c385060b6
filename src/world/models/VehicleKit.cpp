/*
 * Turns a VehicleShape, a handful of measurements, into a finished car model. Body fills the three
 * mesh kits of a VehicleBody: LowerBody draws the painted shell, Body itself adds cabin, roof and
 * pillars, and CornerLamps adds the lenses. Finish then builds those kits into named parts and
 * hangs four wheels on the positions from WheelPosition. A caller can add its own geometry to the
 * kits between Body and Finish, but not after, since Finish builds the meshes. Colours and texture
 * mappings set on a kit apply to the shapes added after them, so the order of calls matters.
 */
#include "world/models/VehicleKit.h"

#include <cmath>
#include <vector>

#include "world/models/Palette.h"

namespace game::models {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

std::shared_ptr<eng::Mesh> VehicleKit::Tyre(float radius, float width, int segments) {
    MeshKit kit;
    kit.SetColor(colors::kTyre);
    // The lip is capped at a fifth of the width so the shoulder rings stay in order on narrow
    // tyres. A width of 0.2 gives rings at x = -0.1, -0.06, 0.06 and 0.1; a width of 0.1 shrinks
    // the lip to 0.02.
    const float h = width * 0.5f, lip = std::min(0.04f, width * 0.2f);
    kit.Loft({Ring({-h, 0, 0}, {1, 0, 0}, radius * 0.8f, segments), Ring({-h + lip, 0, 0}, {1, 0, 0}, radius, segments),
              Ring({h - lip, 0, 0}, {1, 0, 0}, radius, segments), Ring({h, 0, 0}, {1, 0, 0}, radius * 0.8f, segments)});
    return kit.Build("Tyre");
}

std::shared_ptr<eng::Mesh> VehicleKit::Rim(float radius, float tyreWidth, int segments) {
    MeshKit kit;
    const float cell = ModelTextures::kRimCell * 0.5f;
    kit.SetUv([radius, cell](const Vector3& p, const Vector3& n) {
        // Normals nearly square to the axle belong to the rim's edge, where a planar mapping would
        // smear, so they share one texel.
        if (std::fabs(n.x) < 0.5f) return Vector2(cell * 1.9f, cell);  // the rim's edge: its outer ring colour
        // The factor 0.96 keeps the disc just inside its cell: z from -radius to radius maps to
        // 0.04 to 1.96 times the half cell.
        return Vector2(cell + 0.96f * cell * p.z / radius, cell + 0.96f * cell * p.y / radius);
    });
    const float x = tyreWidth * 0.5f;
    // The disc starts inside the tyre and ends 0.008 beyond its side, so the two flat faces never
    // share a plane and flicker.
    kit.Cylinder({x - 0.03f, 0, 0}, {x + 0.008f, 0, 0}, radius, segments);
    kit.Cone({x + 0.008f, 0, 0}, {x + 0.05f, 0, 0}, radius * 0.2f, radius * 0.08f, 6);
    return kit.Build("Rim");
}

std::shared_ptr<eng::Mesh> VehicleKit::PaintedRim(float radius, float tyreWidth, int segments, const Color& c) {
    MeshKit kit;
    const float x = tyreWidth * 0.5f;
    kit.SetColor(c);
    kit.Cylinder({x - 0.03f, 0, 0}, {x + 0.006f, 0, 0}, radius, segments);
    kit.SetColor(Color(c.r * 0.6f, c.g * 0.6f, c.b * 0.6f));
    kit.Cone({x + 0.006f, 0, 0}, {x + 0.04f, 0, 0}, radius * 0.3f, radius * 0.15f, 6);
    return kit.Build("PaintedRim");
}

std::shared_ptr<eng::Material> VehicleKit::TrafficLamps() {
    // Built on the first call and then kept, so every model holds the same material and a change
    // to it shows on all of them.
    static const auto m = [] {
        auto l = eng::Material::Create("TrafficLamps", eng::ShaderKind::Unlit);
        l->mainTexture = ModelTextures::LampAtlas();
        return l;
    }();
    return m;
}

MeshKit::UvMapping VehicleKit::LensUv(ModelTextures::Lens lens) {
    // Looked up once and captured by value, so the returned mapping stays valid after this call.
    const Vector2 column = ModelTextures::LensColumn(lens);
    return [column](const Vector3& p, const Vector3&) {
        // A little shading across the lens, all within the atlas's dark half.
        const float s = 0.5f + 0.5f * std::sin(p.x * 7.0f + p.y * 5.0f);
        return Vector2(column.x + (column.y - column.x) * s, ModelTextures::kLampDarkHeight * (0.2f + 0.6f * s));
    };
}

void VehicleKit::LowerBody(MeshKit& paint, const VehicleShape& s) {
    const float zf = s.length * 0.5f, zr = -zf;
    const float archRadius = s.wheelRadius + 0.07f, cy = s.wheelRadius;
    // The angle at which the arch circle meets the body's bottom edge. With the defaults,
    // asin((0.25 - 0.31) / 0.38) is about -9 degrees. The clamp keeps asin from returning NaN when
    // the bottom edge lies wholly above or below the circle.
    const float a0 = glm::degrees(std::asin(eng::Clamp((s.bodyBottom - cy) / archRadius, -1.0f, 1.0f)));
    std::vector<Vector2> o;
    o.push_back({zr + 0.06f, s.bodyBottom});
    // The outline runs in one direction: forward along the bottom, up the nose, back over the top
    // and down the tail. The rear arch must therefore come first. Points are (z, y).
    for (float axle : {s.rearAxle, s.frontAxle}) {
        constexpr int kSteps = 7;
        for (int i = 0; i <= kSteps; ++i) {
            // Sweeps from the arch's rear foot over the top to its front foot, from about 189 to
            // -9 degrees with the defaults, so both ends land on the bottom edge.
            const float a = glm::radians((180.0f - a0) + (2.0f * a0 - 180.0f) * float(i) / kSteps);
            o.push_back({axle + archRadius * std::cos(a), cy + archRadius * std::sin(a)});
        }
    }
    const float nose = s.beltLine - s.hoodDrop;
    o.push_back({zf - 0.06f, s.bodyBottom});
    o.push_back({zf, s.bodyBottom + 0.12f});
    o.push_back({zf, nose - 0.06f});
    o.push_back({zf - 0.12f, nose});
    // The hood's rear corner is added only when it lies clearly behind the nose point at zf -
    // 0.12. For a cabin right at the front it would bunch up with that point or double the outline
    // back, so the top runs straight to the tail instead.
    if (s.cabinFront < zf - 0.2f) o.push_back({s.cabinFront, s.beltLine});
    o.push_back({zr + 0.1f, s.beltLine});
    o.push_back({zr, s.beltLine - 0.08f});
    o.push_back({zr, s.bodyBottom + 0.12f});
    paint.SetColor(s.paint);
    paint.ExtrudeX(o, -s.width * 0.5f, s.width * 0.5f);
    // A dark sill and the bumpers.
    paint.SetColor(s.trim);
    paint.Box({0, s.bodyBottom + 0.14f, zf + 0.03f}, {s.width + 0.04f, 0.12f, 0.08f});
    paint.Box({0, s.bodyBottom + 0.14f, zr - 0.03f}, {s.width + 0.04f, 0.12f, 0.08f});
}

void VehicleKit::CornerLamps(MeshKit& lamps, const VehicleShape& s, float headY, float tailY) {
    const float zf = s.length * 0.5f + 0.01f, zr = -s.length * 0.5f - 0.01f, x = s.width * 0.5f - 0.2f;
    lamps.SetUv(LensUv(ModelTextures::Lens::Head));
    for (float side : {-1.0f, 1.0f}) lamps.Box({x * side, headY, zf - 0.02f}, {0.3f, 0.1f, 0.06f});
    lamps.SetUv(LensUv(ModelTextures::Lens::Tail));
    for (float side : {-1.0f, 1.0f}) lamps.Box({(x + 0.05f) * side, tailY, zr + 0.02f}, {0.2f, 0.16f, 0.06f});
    lamps.SetUv(LensUv(ModelTextures::Lens::Indicator));
    // The indicator overlaps the head lamp but sits slightly further back, so only its outer 0.03
    // shows beside the lens.
    for (float side : {-1.0f, 1.0f}) lamps.Box({(x + 0.14f) * side, headY, zf - 0.03f}, {0.08f, 0.08f, 0.05f});
}

void VehicleKit::Body(VehicleBody& b, const VehicleShape& s) {
    LowerBody(b.paint, s);
    const float xb = s.width * 0.5f - 0.03f, xr = s.width * 0.5f - s.cabinInset;
    // The cabin: clockwise rings seen looking up.
    auto ring = [](float y, float x, float back, float front) {
        return std::vector<Vector3>{{x, y, front}, {-x, y, front}, {-x, y, back}, {x, y, back}};
    };
    b.glass.SetColor(s.glass);
    b.glass.Loft({ring(s.beltLine, xb, s.cabinBack, s.cabinFront), ring(s.roofHeight, xr, s.roofBack, s.roofFront)}, false,
                 false);
    // The roof panel in the paint; the pillars are painted onto the glass, so the body stays a closed solid.
    b.paint.SetColor(s.paint);
    // The panel's underside rests on the top of the glass, and it overhangs by 0.02 at each side
    // and 0.03 at each end.
    b.paint.Frustum({0, s.roofHeight + 0.03f, (s.roofBack + s.roofFront) * 0.5f},
                    {2.0f * xr + 0.04f, 0.06f, s.roofFront - s.roofBack + 0.06f}, {0.02f, 0.02f});
    auto pillar = [&](float zBelt, float zRoof, float w) {
        for (float side : {-1.0f, 1.0f}) {
            // Lifts the strips just off the glass, which would otherwise flicker through them.
            const float e = 0.006f;
            Vector3 a{(xb + e) * side, s.beltLine, zBelt - w}, bb{(xr + e) * side, s.roofHeight, zRoof - w};
            Vector3 c{(xr + e) * side, s.roofHeight, zRoof + w}, d{(xb + e) * side, s.beltLine, zBelt + w};
            // Mirroring a quad flips its winding, so the left side lists its corners backwards to
            // keep facing outwards.
            if (side > 0)
                b.glass.Quad(a, bb, c, d);
            else
                b.glass.Quad(d, c, bb, a);
        }
    };
    b.glass.SetColor(s.paint);
    pillar(s.cabinFront - 0.04f, s.roofFront - 0.02f, 0.05f);
    pillar(s.cabinBack + 0.04f, s.roofBack + 0.02f, 0.06f);
    pillar((s.cabinBack + s.cabinFront) * 0.5f, (s.roofBack + s.roofFront) * 0.5f, 0.05f);
    CornerLamps(b.lamps, s, s.beltLine - s.hoodDrop - 0.12f, s.beltLine - 0.15f);
}

Vector3 VehicleKit::WheelPosition(const VehicleShape& s, int wheel) {
    // Leaves the tyre's outer face 0.02 inside the body's side: with the defaults the centre is at
    // 0.73 and the face at 0.83, against 0.85.
    const float x = s.width * 0.5f - s.wheelWidth * 0.5f - 0.02f;
    return {wheel % 2 == 0 ? -x : x, s.wheelRadius, wheel < 2 ? s.frontAxle : s.rearAxle};
}

Model VehicleKit::Finish(const char* name, const VehicleBody& body, const VehicleShape& s) {
    Model m;
    m.name = name;
    m.Add("Body", body.paint.Build(std::string(name) + "Body"), Palette::Flat());
    // A kit left empty adds no part, so a vehicle built from LowerBody alone gets neither glass
    // nor lamps.
    if (!body.glass.empty()) m.Add("Glass", body.glass.Build(std::string(name) + "Glass"), Palette::Glass());
    if (!body.lamps.empty()) m.Add("Lamps", body.lamps.Build(std::string(name) + "Lamps"), TrafficLamps());
    // One tyre mesh and one rim mesh serve all four wheels.
    const auto tyre = Tyre(s.wheelRadius, s.wheelWidth, 10);
    const auto rim = PaintedRim(s.wheelRadius * 0.62f, s.wheelWidth, 8, s.rim);
    const char* names[4] = {"TyreFL", "TyreFR", "TyreRL", "TyreRR"};
    for (int w = 0; w < 4; ++w) {
        ModelPart p;
        p.name = names[w];
        p.mesh = tyre;
        p.material = Palette::Flat();
        p.position = WheelPosition(s, w);
        // The rim is modelled on the +x side, so the left wheels turn half round to show it
        // outwards.
        if (w % 2 == 0) p.rotation = eng::Quat::Euler(0.0f, 180.0f, 0.0f);
        // The tyre's index becomes the rim's parent, so the rim follows the tyre's position and
        // turn.
        const int32_t t = m.Add(std::move(p));
        m.Add("Rim", rim, Palette::Flat(), t);
    }
    return m;
}

}  // namespace game::models
