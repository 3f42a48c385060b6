// The coach is built from a handful of solids: a skirt extruded from its side
// outline (the wheel arches are notches in it), an upper body lofted through
// cross-sections (the rounded nose and roof are its first and last rings),
// glass laid a hair outside the shell, and an inward-facing lining so the
// cabin view sees walls, dashboard and seats rather than the world through
// back-faces.
#include "world/models/BusModel.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "world/models/MeshKit.h"
#include "world/models/ModelTextures.h"
#include "world/models/Palette.h"
#include "world/models/VehicleKit.h"

namespace game::models {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

namespace {

constexpr float G = BusModel::kGroundY;
constexpr float kFullWidth = BusModel::kWidth;
constexpr float kHalfWidth = kFullWidth * 0.5f;
constexpr float kHalfLength = BusModel::kLength * 0.5f;
constexpr float kFrontAxle = 3.9f;
constexpr float kRearAxle = -2.9f;
constexpr float kTrackHalf = 1.05f;
constexpr float kSkirtBottom = 0.35f;  // heights above the road from here on
constexpr float kBeltLine = 1.35f;     // top of the skirt, bottom of the upper body
constexpr float kWindowBottom = 1.95f;
constexpr float kWindowTop = 3.05f;
constexpr float kRoof = 3.55f;
constexpr float kDeckerRoof = 4.15f;
constexpr float kArchRadius = 0.64f;
constexpr float kDoorFront = 5.6f;
constexpr float kDoorBack = 4.65f;
constexpr float kSeatPitch = 0.82f;
constexpr float kFirstRow = 3.95f;
constexpr float kSeatInner = 0.42f, kSeatOuter = 0.88f;
constexpr float kWindscreenHalf = 1.12f;  // the panes reach to within a pillar's width of the sides
constexpr float kPillarInside = 1.1f;     // where the pillars' inner faces begin, a little over the glass
constexpr float kDeckerLowerPaneTop = 2.7f;      // the lower deck's windscreen, above the driver's eye
constexpr float kDeckerUpperPaneBottom = 2.9f;
constexpr float kDeckerLowerCeiling = 2.8f;      // under the top deck's floor
constexpr float kDriverWindowBack = kHalfLength - 1.9f;  // the driver's side window, from here to the windscreen
constexpr float kDoorX = kHalfWidth * BusModel::kDoorSide;    // the door's side of the body
constexpr float kDriverX = 0.7f * BusModel::kDriverSide;

// A quad on the side wall at x, from z0 to z1 between heights y0 and y1, facing away from the
// middle (outside: x beyond the body) or towards it (inside).
void SideQuad(MeshKit& kit, float x, float y0, float y1, float z0, float z1, bool facingOut = true) {
    if ((x > 0.0f) == facingOut)
        kit.Quad({x, y0, z0}, {x, y1, z0}, {x, y1, z1}, {x, y0, z1});
    else
        kit.Quad({x, y0, z1}, {x, y1, z1}, {x, y1, z0}, {x, y0, z0});
}

// Body paint: the side faces run the livery along the bus, the ends across it.
Vector2 LiveryUv(const Vector3& p, const Vector3& n) {
    const float v = (p.y - G) / ModelTextures::kLiveryHeight * ModelTextures::kLiveryBodyTop;
    // The ends take the paint of the side's end, so stripes run on round the corners.
    if (std::fabs(n.z) > std::fabs(n.x)) return {n.z > 0.0f ? 1.0f : 0.0f, v};
    return {(p.z + kHalfLength) / BusModel::kLength, v};
}

// Glass samples the livery's tint strip, from the window's bottom edge to its top.
MeshKit::UvMapping GlassUv(float bottom, float top) {
    return [bottom, top](const Vector3& p, const Vector3& n) {
        const float f = eng::Clamp01((p.y - G - bottom) / (top - bottom));
        const float v = ModelTextures::kLiveryGlassBottom + (1.0f - ModelTextures::kLiveryGlassBottom) * (0.05f + 0.9f * f);
        const float u = std::fabs(n.z) > std::fabs(n.x) ? (p.x + kHalfWidth) / BusModel::kWidth
                                                         : (p.z + kHalfLength) / BusModel::kLength;
        return Vector2(u, v);
    };
}

std::vector<Vector2> SkirtOutline() {
    std::vector<Vector2> o;
    o.push_back({-kHalfLength + 0.1f, kSkirtBottom});
    for (float axle : {kRearAxle, kFrontAxle}) {
        const float start = 180.0f + 14.0f, end = -14.0f;
        constexpr int kSteps = 8;
        for (int i = 0; i <= kSteps; ++i) {
            const float a = glm::radians(start + (end - start) * float(i) / kSteps);
            o.push_back({axle + kArchRadius * std::cos(a), 0.5f + kArchRadius * std::sin(a)});
        }
    }
    o.push_back({kHalfLength - 0.1f, kSkirtBottom});
    o.push_back({kHalfLength, kSkirtBottom + 0.15f});
    o.push_back({kHalfLength, kBeltLine});
    o.push_back({-kHalfLength, kBeltLine});
    o.push_back({-kHalfLength, kSkirtBottom + 0.15f});
    return o;
}

// A cross-section of the upper body at z: roof height, half-width of the roof and of the sides.
std::vector<Vector3> Section(float z, float roof, float side, float bottom) {
    const float shoulder = roof - 0.13f, sideTop = roof - 0.35f;
    return {{-side + 0.3f, roof, z},   {side - 0.3f, roof, z},   {side - 0.05f, shoulder, z}, {side, sideTop, z},
            {side, bottom, z},          {-side, bottom, z},        {-side, sideTop, z},         {-side + 0.05f, shoulder, z}};
}

void UpperBody(MeshKit& kit, float roof) {
    kit.Place({0, G, 0});
    kit.Loft({Section(-kHalfLength, roof - 0.08f, kHalfWidth - 0.05f, kBeltLine),
              Section(-kHalfLength + 0.15f, roof, kHalfWidth, kBeltLine), Section(kHalfLength - 0.45f, roof, kHalfWidth, kBeltLine),
              Section(kHalfLength - 0.15f, roof - 0.06f, kHalfWidth - 0.02f, kBeltLine),
              Section(kHalfLength + 0.02f, roof - 0.22f, kHalfWidth - 0.1f, kBeltLine)});
}

// Glass bands down both sides and across the ends; pillars drawn over them.
void WindowBand(MeshKit& glass, MeshKit& frame, float bottom, float top, float frontZ, float backZ, bool doorGap) {
    const float x = kHalfWidth + 0.004f;
    glass.SetUv(GlassUv(bottom, top));
    glass.Place({0, G, 0});
    frame.Place({0, G, 0});
    frame.SetColor(colors::kBlack);
    constexpr float kPillar = 0.09f;
    for (float side : {-1.0f, 1.0f}) {
        const bool doorSide = doorGap && side == BusModel::kDoorSide;
        const float front = doorSide ? kDoorBack - 0.1f : frontZ;
        SideQuad(glass, x * side, bottom, top, backZ, front);
        for (float z = backZ + 1.25f; z < frontZ - 0.3f; z += 1.25f)
            if (!(doorSide && z > front - 0.2f)) SideQuad(frame, (x + 0.002f) * side, bottom, top, z - kPillar, z + kPillar);
    }
}

// The inside, facing inwards: floor, walls below and above the windows, ceiling, front and back.
// `header` is how far the wall over the windscreen reaches down from the ceiling.
// `driverWindowTop` is where the wall above the driver's side window begins (it may reach higher
// than the other windows).
void Lining(MeshKit& kit, float windowBottom, float windowTop, float ceiling, float header, float driverWindowTop) {
    const float x = kHalfWidth - 0.06f, f = BusModel::kFloorY - G, back = -kHalfLength + 0.1f, front = kHalfLength - 0.1f;
    kit.Place({0, G, 0});
    kit.SetColor(Color(0.32f, 0.3f, 0.3f));
    kit.Quad({-x, f, back}, {-x, f, front}, {x, f, front}, {x, f, back});  // floor, seen from above
    kit.SetColor(colors::kInterior);
    const float door = x * BusModel::kDoorSide, driver = x * BusModel::kDriverSide;
    for (float wall : {door, driver}) SideQuad(kit, wall, f, windowBottom, back, front, false);
    SideQuad(kit, door, windowTop, ceiling, back, front, false);
    SideQuad(kit, driver, windowTop, ceiling, back, kDriverWindowBack, false);
    SideQuad(kit, driver, driverWindowTop, ceiling, kDriverWindowBack, front, false);
    kit.SetColor(Color(0.78f, 0.76f, 0.72f));
    kit.Quad({-x, ceiling, back}, {x, ceiling, back}, {x, ceiling, front}, {-x, ceiling, front});
    kit.SetColor(colors::kInterior);
    kit.Quad({x, f, back}, {x, ceiling, back}, {-x, ceiling, back}, {-x, f, back});              // back wall
    kit.Quad({-x, ceiling - header, front}, {-x, ceiling, front}, {x, ceiling, front}, {x, ceiling - header, front});  // over the windscreen
    // The windscreen's inner pillars: slim and in the trim's grey, so from the driver's seat
    // they frame the glass rather than wall off the view.
    kit.SetColor(Color(0.3f, 0.29f, 0.28f));
    kit.Quad({-x, f, front}, {-x, ceiling, front}, {-kPillarInside, ceiling, front}, {-kPillarInside, f, front});
    kit.Quad({kPillarInside, f, front}, {kPillarInside, ceiling, front}, {x, ceiling, front}, {x, f, front});
}

std::shared_ptr<eng::Mesh> SeatMesh() {
    MeshKit kit;
    kit.SetColor(colors::kSeatFrame);
    kit.Box({0, 0.2f, 0}, {0.1f, 0.4f, 0.3f});
    kit.SetColor(colors::kSeatCloth);
    kit.Frustum({0, BusModel::kSeatCushionTop - 0.06f, 0.0f}, {0.44f, 0.12f, 0.46f}, {0.02f, 0.02f});
    kit.Place({0, 0.5f, -0.22f}, {-12.0f, 0, 0});
    kit.Frustum({0, 0.34f, 0}, {0.44f, 0.68f, 0.1f}, {0.04f, 0.0f});
    kit.SetColor(Color(0.85f, 0.85f, 0.8f));
    kit.Box({0, 0.72f, -0.01f}, {0.3f, 0.12f, 0.11f});  // the head-rest cover
    return kit.Build("BusSeat");
}

// The right mirror; the left one is its mirror image.
std::shared_ptr<eng::Mesh> MirrorMesh(bool left) {
    MeshKit k;
    if (left) k.SetPlacement(glm::scale(eng::Matrix4(1.0f), Vector3(-1.0f, 1.0f, 1.0f)));
    k.SetColor(colors::kBlack);
    k.Cylinder({0, 0, 0}, {0.12f, -0.1f, 0.32f}, 0.025f, 5);
    k.Cylinder({0.12f, -0.1f, 0.32f}, {0.14f, -0.55f, 0.36f}, 0.025f, 5);
    k.Frustum({0.16f, -0.75f, 0.38f}, {0.1f, 0.36f, 0.18f}, {0.01f, 0.02f});
    k.SetColor(Color(0.55f, 0.65f, 0.75f));
    k.Box({0.16f, -0.75f, 0.28f}, {0.07f, 0.3f, 0.02f});
    return k.Build(left ? "BusMirrorLeft" : "BusMirrorRight");
}

std::shared_ptr<eng::Mesh> Bumper(bool front, int variant) {
    MeshKit kit;
    const float z = front ? kHalfLength + 0.09f : -kHalfLength - 0.09f, dir = front ? 1.0f : -1.0f;
    kit.Place({0, G, 0});
    switch (variant) {
    case 0:  // a chrome bar in two tiers
        kit.SetColor(colors::kChrome);
        kit.Box({0, 0.55f, z}, {kFullWidth, 0.22f, 0.18f});
        kit.SetColor(colors::kDarkSteel);
        kit.Box({0, 0.4f, z - 0.02f * dir}, {kFullWidth - 0.2f, 0.1f, 0.14f});
        break;
    case 1:  // black, with fog lamps (front) or reflectors (rear)
        kit.SetColor(colors::kBlack);
        kit.Frustum({0, 0.5f, z}, {kFullWidth + 0.02f, 0.34f, 0.2f}, {0.04f, 0.03f});
        kit.SetColor(front ? Color(1.0f, 0.96f, 0.8f) : colors::kRed);
        for (float x : {-0.95f, 0.95f}) kit.Box({x, 0.5f, z + 0.1f * dir}, {0.22f, 0.1f, 0.02f});
        break;
    default:  // sporty: body-coloured lip, grille slots, chrome tips
        kit.SetColor(Color(0.85f, 0.85f, 0.88f));
        kit.Frustum({0, 0.45f, z}, {kFullWidth, 0.28f, 0.2f}, {0.1f, 0.0f});
        kit.SetColor(colors::kBlack);
        for (int i = -2; i <= 2; ++i) kit.Box({0.32f * float(i), 0.46f, z + 0.1f * dir}, {0.2f, 0.06f, 0.02f});
        kit.SetColor(colors::kChrome);
        for (float x : {-1.18f, 1.18f}) kit.Box({x, 0.45f, z + 0.04f * dir}, {0.1f, 0.3f, 0.16f});
        break;
    }
    return kit.Build(front ? "FrontBumper" : "RearBumper");
}

}  // namespace

const BusModel::Materials& BusModel::SharedMaterials() {
    static const Materials m = [] {
        Materials s;
        s.livery = eng::Material::Create("Livery", eng::ShaderKind::Lit);
        s.livery->mainTexture = ModelTextures::Liveries().front();
        s.kaca = eng::Material::Create("Kaca", eng::ShaderKind::Lit);
        s.kaca->mainTexture = ModelTextures::Liveries().front();
        s.kaca->color = Color(1.0f, 1.0f, 1.0f);
        s.velg = eng::Material::Create("Velg", eng::ShaderKind::Lit);
        s.velg->mainTexture = ModelTextures::RimAtlas();
        s.lamp = eng::Material::Create("Lamp", eng::ShaderKind::Unlit);
        s.lamp->mainTexture = ModelTextures::LampAtlas();
        return s;
    }();
    return m;
}

const std::vector<std::shared_ptr<eng::Mesh>>& BusModel::FrontBumpers() {
    static const std::vector<std::shared_ptr<eng::Mesh>> v = {Bumper(true, 0), Bumper(true, 1), Bumper(true, 2)};
    return v;
}

const std::vector<std::shared_ptr<eng::Mesh>>& BusModel::RearBumpers() {
    static const std::vector<std::shared_ptr<eng::Mesh>> v = {Bumper(false, 0), Bumper(false, 1), Bumper(false, 2)};
    return v;
}

const std::vector<Vector3>& BusModel::StrobePositions() {
    static const std::vector<Vector3> v = [] {
        std::vector<Vector3> p;
        for (float side : {-1.0f, 1.0f})
            for (const Vector3& q : {Vector3(0.95f, G + 3.35f, kHalfLength + 0.03f), Vector3(0.35f, G + 1.15f, kHalfLength + 0.03f),
                                     Vector3(kHalfWidth + 0.02f, G + 3.3f, -kHalfLength + 0.4f)})
                p.push_back({q.x * side, q.y, q.z});
        return p;
    }();
    return v;
}

namespace {

void AddBody(Model& model, const BusModel::Materials& mats, bool decker) {
    const float roof = decker ? kDeckerRoof : kRoof;
    const int32_t body = model.Anchor(decker ? "BodySDD" : "BodySHD", eng::Vec::zero);
    if (decker) model.parts[size_t(body)].active = false;

    MeshKit shell;
    shell.SetUv(LiveryUv);
    UpperBody(shell, roof);
    if (!decker) {
        shell.Place({0, G, 0});
        shell.Frustum({0, kRoof + 0.1f, -0.6f}, {1.5f, 0.2f, 2.6f}, {0.1f, 0.1f});  // the roof air conditioner
    }
    model.Add("Shell", shell.Build(decker ? "BusShellSDD" : "BusShellSHD"), mats.livery, body);

    MeshKit glass, frame;
    if (decker) {
        WindowBand(glass, frame, 1.62f, 2.4f, kHalfLength - 0.35f, -kHalfLength + 0.3f, true);
        WindowBand(glass, frame, 2.85f, 3.8f, kHalfLength - 0.35f, -kHalfLength + 0.3f, false);
    } else {
        WindowBand(glass, frame, kWindowBottom, kWindowTop, kHalfLength - 0.35f, -kHalfLength + 0.3f, true);
    }
    // Windscreen (two panes on the double-decker) and rear window.
    const float zf = kHalfLength + 0.025f, zb = -kHalfLength - 0.005f;
    auto pane = [&](float y0, float y1, float halfWidth, float z, bool facingFront) {
        glass.SetUv(GlassUv(y0, y1));
        if (facingFront)
            glass.Quad({halfWidth, y0, z}, {halfWidth, y1, z}, {-halfWidth, y1, z}, {-halfWidth, y0, z});
        else
            glass.Quad({-halfWidth, y0, z}, {-halfWidth, y1, z}, {halfWidth, y1, z}, {halfWidth, y0, z});
    };
    glass.Place({0, G, 0});
    // The destination board sits behind the glass: at the top of the standard windscreen,
    // between the two panes on the double-decker.
    const float lowerTop = decker ? kDeckerLowerPaneTop : roof - 0.42f;
    const float signBottom = decker ? lowerTop + 0.03f : roof - 0.58f, signTop = signBottom + (decker ? 0.13f : 0.16f);
    if (decker) {
        // The lower pane reaches above the driver's eye (CabinEye), the upper one lights the top deck.
        pane(1.5f, lowerTop, kWindscreenHalf, zf, true);
        pane(kDeckerUpperPaneBottom, roof - 0.35f, 1.02f, zf - 0.01f, true);
        pane(2.9f, 3.75f, 1.0f, zb, false);
        // The lower deck's windows sit below a seated driver's eye: his own one reaches up to the windscreen's top.
        const float sx = (kHalfWidth + 0.004f) * BusModel::kDriverSide, front = kHalfLength - 0.35f;
        glass.SetUv(GlassUv(1.62f, lowerTop));
        SideQuad(glass, sx, 2.4f, lowerTop, kDriverWindowBack, front);
    } else {
        pane(1.5f, lowerTop, kWindscreenHalf, zf, true);
        pane(2.2f, 3.2f, 1.0f, zb, false);
    }
    frame.Place({0, G, 0});
    frame.SetColor(colors::kBlack);
    auto split = [&](float y0, float y1) {  // the split of the windscreen
        frame.Quad({0.03f, y0, zf + 0.003f}, {0.03f, y1, zf + 0.003f}, {-0.03f, y1, zf + 0.003f}, {-0.03f, y0, zf + 0.003f});
    };
    split(1.5f, decker ? signBottom - 0.03f : signBottom);
    if (decker) split(kDeckerUpperPaneBottom, roof - 0.35f);
    frame.Box({0, (signBottom + signTop) * 0.5f, zf + 0.02f}, {1.6f, signTop - signBottom + (decker ? 0.03f : 0.06f), 0.02f});  // board frame
    model.Add("Glass", glass.Build(decker ? "BusGlassSDD" : "BusGlassSHD"), mats.kaca, body);
    model.Add("Pillars", frame.Build("BusPillars"), Palette::Flat(), body);

    static const auto destination = ModelTextures::Sign("BANDUNG", eng::Color32(20, 20, 20), eng::Color32(255, 170, 20), 64, 16);
    MeshKit board;
    const float y0 = G + signBottom, y1 = G + signTop, x = 0.75f, z = zf + 0.032f;
    board.SetUv([x, y0, y1](const Vector3& p, const Vector3&) { return Vector2((x - p.x) / (2 * x), (p.y - y0) / (y1 - y0)); });
    board.Quad({x, y0, z}, {x, y1, z}, {-x, y1, z}, {-x, y0, z});
    model.Add("Destination", board.Build("BusDestination"), Palette::Printed("Destination", destination), body);

    MeshKit lining;
    if (decker) {
        Lining(lining, 1.62f, 2.4f, kDeckerLowerCeiling, kDeckerLowerCeiling - lowerTop, lowerTop);
    } else {
        Lining(lining, kWindowBottom, kWindowTop, roof - 0.25f, 0.15f, kWindowTop);
    }
    model.Add("Lining", lining.Build("BusLining"), Palette::Flat(), body);

    // Inside the top of the windscreen: the sign's cabinet on the standard body (so the driver sees
    // its trim, not the back of the board) and, on both, the interior mirror hanging from it.
    MeshKit header;
    header.Place({0, G, 0});
    const float ceiling = decker ? kDeckerLowerCeiling : roof - 0.25f, cabinetBottom = decker ? lowerTop : signBottom - 0.06f;
    constexpr float kCabinetDepth = 0.22f, kCabinetFront = kHalfLength - 0.1f;
    header.SetColor(Color(0.36f, 0.34f, 0.33f));
    header.Box({0, (cabinetBottom + ceiling) * 0.5f, kCabinetFront - kCabinetDepth * 0.5f},
               {2.0f * kPillarInside, ceiling - cabinetBottom, kCabinetDepth});
    header.SetColor(Color(0.55f, 0.12f, 0.14f));  // a trim strip in the seats' red along its lower edge
    header.Box({0, cabinetBottom + 0.02f, kCabinetFront - kCabinetDepth - 0.005f}, {2.0f * kPillarInside - 0.1f, 0.04f, 0.01f});
    header.SetColor(colors::kBlack);
    const float stalk = decker ? 0.015f : 0.09f;  // under the top deck it keeps clear of the driver's eye line
    const Vector3 mirror{0.05f, cabinetBottom - stalk, kCabinetFront - kCabinetDepth * 0.6f};
    header.Cylinder({mirror.x, cabinetBottom + 0.01f, mirror.z}, mirror, 0.012f, 4);
    header.Box(mirror + Vector3(0, -0.05f, 0), {0.34f, 0.1f, 0.03f});
    header.SetColor(Color(0.62f, 0.7f, 0.78f));
    header.Box(mirror + Vector3(0, -0.05f, -0.016f), {0.31f, 0.075f, 0.005f});
    model.Add("Header", header.Build(decker ? "BusHeaderSDD" : "BusHeaderSHD"), Palette::Flat(), body);
}

void AddWheels(Model& model, const BusModel::Materials& mats) {
    static const std::shared_ptr<eng::Mesh> tyre = VehicleKit::Tyre(BusModel::kWheelRadius, 0.3f, 14);
    static const std::shared_ptr<eng::Mesh> rim = VehicleKit::Rim(BusModel::kWheelRadius * 0.68f, 0.3f, 12);
    const struct {
        const char* name;
        float x, z;
    } wheels[] = {{"TyreFL", -kTrackHalf, kFrontAxle}, {"TyreFR", kTrackHalf, kFrontAxle},
                  {"TyreRL", -kTrackHalf, kRearAxle},  {"TyreRR", kTrackHalf, kRearAxle}};
    for (const auto& w : wheels) {
        ModelPart p;
        p.name = w.name;
        p.mesh = tyre;
        p.material = Palette::Flat();
        p.position = {w.x, BusModel::kWheelCentreY, w.z};
        // The rim faces outwards on both sides: left wheels are the right one turned about.
        if (w.x < 0.0f) p.rotation = eng::Quat::Euler(0.0f, 180.0f, 0.0f);
        const int32_t t = model.Add(std::move(p));
        model.Add("Velg", rim, mats.velg, t);
    }
}

void AddLamps(Model& model, const BusModel::Materials& mats) {
    const float zf = kHalfLength + 0.02f, zb = -kHalfLength - 0.02f;
    model.Anchor("Lights", {0, G + 0.92f, zf});
    auto lens = [&](const char* name, ModelTextures::Lens kind, Vector3 center, Vector3 size) {
        MeshKit kit;
        kit.SetUv(VehicleKit::LensUv(kind));
        kit.Box(eng::Vec::zero, size);
        return model.Add(name, kit.Build(name), mats.lamp, -1, center);
    };
    for (float side : {-1.0f, 1.0f}) {
        lens(side < 0 ? "HeadlightL" : "HeadlightR", ModelTextures::Lens::Head, {0.85f * side, G + 0.92f, zf},
             {0.55f, 0.2f, 0.06f});
        lens(side < 0 ? "TaillightL" : "TaillightR", ModelTextures::Lens::Tail, {1.08f * side, G + 1.3f, zb},
             {0.22f, 0.75f, 0.06f});
    }
    // Indicator lenses on the corners (their own dark amber, so the headlight switch leaves them be),
    // and the glows the bus controls switch.
    MeshKit amber;
    amber.SetColor(Color(0.62f, 0.4f, 0.1f));
    for (float side : {-1.0f, 1.0f}) {
        amber.Box({1.18f * side, G + 0.92f, zf}, {0.12f, 0.2f, 0.06f});
        amber.Box({1.08f * side, G + 1.8f, zb}, {0.22f, 0.14f, 0.06f});
        amber.Box({kHalfWidth * side, G + 1.1f, kHalfLength - 0.5f}, {0.04f, 0.08f, 0.25f});
    }
    model.Add("Indicators", amber.Build("BusIndicators"), Palette::Lens());

    auto glow = [&](const char* name, Color color, std::vector<Vector3> spots, float size, bool active) {
        MeshKit kit;
        kit.SetColor(color);
        for (const Vector3& s : spots) kit.Ball(s, Vector3(size, size * 0.7f, size * 0.5f), 1);
        ModelPart p;
        p.name = name;
        p.mesh = kit.Build(name);
        p.material = Palette::Glow();
        p.active = active;
        return model.Add(std::move(p));
    };
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        const std::vector<Vector3> spots = {{1.18f * side, G + 0.92f, zf + 0.05f}, {1.08f * side, G + 1.8f, zb - 0.05f},
                                            {(kHalfWidth + 0.04f) * side, G + 1.1f, kHalfLength - 0.5f}};
        glow(left ? "SeinKiri" : "SeinKanan", colors::kAmber, spots, 0.14f, false);
        glow(left ? "BinarSeinKiri" : "BinarSeinKanan", Color(1.0f, 0.8f, 0.3f), {spots[0]}, 0.35f, false);
        glow(left ? "LightFlare1" : "LightFlare2", Color(1.0f, 0.97f, 0.85f), {{0.85f * side, G + 0.92f, zf + 0.08f}}, 0.45f,
             false);
    }
    const int32_t strobo = model.Anchor("Strobo", eng::Vec::zero);
    model.parts[size_t(strobo)].active = false;
    const auto& spots = BusModel::StrobePositions();
    for (size_t i = 0; i < spots.size(); ++i) {
        const bool left = i < spots.size() / 2;
        model.Anchor((left ? "StrobeL" : "StrobeR") + std::to_string(left ? i : i - spots.size() / 2), spots[i], strobo);
    }
}

void AddFront(Model& model) {
    const float zf = kHalfLength;
    MeshKit trim;
    trim.Place({0, G, 0});
    trim.SetColor(colors::kBlack);
    trim.Box({0, 1.0f, zf + 0.01f}, {1.2f, 0.4f, 0.04f});  // grille
    trim.SetColor(colors::kChrome);
    for (float y : {0.88f, 1.0f, 1.12f}) trim.Box({0, y, zf + 0.035f}, {1.1f, 0.03f, 0.02f});
    // The engine's louvres low on the back, and the rear number plate.
    trim.SetColor(Color(0.12f, 0.12f, 0.13f));
    trim.Box({0, 1.0f, -zf - 0.01f}, {1.5f, 0.5f, 0.04f});
    trim.SetColor(colors::kSteel);
    for (float y : {0.85f, 0.95f, 1.05f, 1.15f}) trim.Box({0, y, -zf - 0.035f}, {1.4f, 0.03f, 0.02f});
    trim.SetColor(colors::kBlack);
    trim.Box({0, 0.62f, -zf - 0.02f}, {0.55f, 0.14f, 0.03f});
    trim.Box({0, 0.62f, zf + 0.02f}, {0.55f, 0.14f, 0.03f});
    model.Add("Trim", trim.Build("BusTrim"), Palette::Flat());


    // Mirrors on arms reaching forward from the front corners ("rabbit ears").
    for (bool left : {true, false}) {
        ModelPart p;
        p.name = left ? "SpionL" : "SpionR";
        p.mesh = MirrorMesh(left);
        p.material = Palette::Flat();
        p.position = {(kHalfWidth - 0.1f) * (left ? -1.0f : 1.0f), G + kRoof - 0.35f, zf - 0.05f};
        model.Add(std::move(p));
    }

    // Wipers rest along the windscreen's bottom edge and sweep up about their pivots.
    MeshKit blade;
    blade.SetColor(colors::kBlack);
    blade.Box({0, 0.42f, 0}, {0.03f, 0.85f, 0.03f});
    static const auto bladeMesh = blade.Build("BusWiper");
    // The driver's wiper sweeps the wider pane, in front of him.
    for (float x : {0.35f * BusModel::kDoorSide, 0.55f * BusModel::kDriverSide}) {
        ModelPart p;
        p.name = x < 0 ? "WiperL" : "WiperR";
        p.mesh = bladeMesh;
        p.material = Palette::Flat();
        p.position = {x, G + 1.56f, zf + 0.05f};
        p.rotation = eng::Quat::Euler(0, 0, -80.0f);  // lying along the bottom edge
        model.Add(p);
    }
}

void AddDoor(Model& model, const BusModel::Materials& mats) {
    MeshKit doorway;
    doorway.Place({0, G, 0});
    doorway.SetColor(Color(0.1f, 0.1f, 0.11f));
    const float x = (kHalfWidth + 0.003f) * BusModel::kDoorSide;
    SideQuad(doorway, x, kSkirtBottom + 0.05f, kWindowTop, kDoorBack, kDoorFront);
    doorway.SetColor(Color(0.5f, 0.5f, 0.48f));
    for (float y : {0.62f, 0.98f, 1.34f})
        SideQuad(doorway, x + 0.001f * BusModel::kDoorSide, y - 0.03f, y + 0.03f, kDoorBack, kDoorFront);
    // The seams of the luggage bays between the axles, on both sides.
    doorway.SetColor(Color(0.15f, 0.15f, 0.16f));
    constexpr float kSeam = 0.018f;
    for (float side : {-1.0f, 1.0f}) {
        const float sx = (kHalfWidth + 0.002f) * side;
        auto seam = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
            if (side > 0)
                doorway.Quad(a, b, c, d);
            else
                doorway.Quad(d, c, b, a);
        };
        for (int bay = 0; bay < 3; ++bay) {
            const float z0 = kRearAxle + kArchRadius + 0.15f + 1.8f * float(bay), z1 = z0 + 1.65f;
            const float y0 = 0.42f, y1 = 1.28f;
            seam({sx, y0, z0}, {sx, y0 + kSeam, z0}, {sx, y0 + kSeam, z1}, {sx, y0, z1});
            seam({sx, y1 - kSeam, z0}, {sx, y1, z0}, {sx, y1, z1}, {sx, y1 - kSeam, z1});
            seam({sx, y0, z0}, {sx, y1, z0}, {sx, y1, z0 + kSeam}, {sx, y0, z0 + kSeam});
            seam({sx, y0, z1 - kSeam}, {sx, y1, z1 - kSeam}, {sx, y1, z1}, {sx, y0, z1});
        }
    }
    model.Add("Doorway", doorway.Build("BusDoorway"), Palette::Flat());

    // The door swings out about its back edge: the hinge is turned to face backwards, so the
    // panel, built along its -z, runs forward over the doorway and opens outwards to the left.
    const int32_t hinge = model.Anchor("DoorHinge", {kDoorX + 0.02f * BusModel::kDoorSide, G, kDoorBack}, -1,
                                       eng::Quat::Euler(0.0f, 180.0f, 0.0f));
    const float w = kDoorFront - kDoorBack;
    MeshKit panel;
    panel.SetColor(colors::kBlack);
    panel.Box({0, (kSkirtBottom + kWindowTop) * 0.5f + 0.02f, -w * 0.5f}, {0.04f, kWindowTop - kSkirtBottom, w});
    model.Add("Door", panel.Build("BusDoor"), Palette::Flat(), hinge);
    MeshKit pane;
    pane.SetUv(GlassUv(1.2f, kWindowTop));
    for (auto [y0, y1] : {std::pair{0.55f, 1.25f}, std::pair{1.35f, kWindowTop - 0.1f}})
        pane.Quad({0.025f, G + y0, -w + 0.08f}, {0.025f, G + y1, -w + 0.08f}, {0.025f, G + y1, -0.08f}, {0.025f, G + y0, -0.08f});
    pane.Place({0, -G, 0});  // the hinge already stands at road height
    model.Add("DoorGlass", pane.Build("BusDoorGlass"), mats.kaca, hinge);
}

// The driver's corner as seen from CabinEye: a dashboard in two tones under the windscreen, the
// instrument pod with its dials and lamps seen through the top of the wheel, the ticket display
// and radio in the middle, and the big, nearly flat steering wheel low in front.
void AddCabin(Model& model) {
    const float f = BusModel::kFloorY;
    constexpr float kDashFront = kHalfLength - 0.08f, kDashDepth = 0.55f, kDashTop = 0.6f;
    MeshKit dash;
    dash.SetColor(Color(0.2f, 0.2f, 0.22f));
    dash.Frustum({0, f + kDashTop * 0.5f, kDashFront - kDashDepth * 0.5f}, {2.0f * kPillarInside + 0.05f, kDashTop, kDashDepth},
                 {0.0f, 0.16f});
    // The top: a warm grey cover, and the red carpet Indonesian crews lay along the passenger side.
    dash.SetColor(Color(0.42f, 0.39f, 0.36f));
    dash.Box({0.1f * BusModel::kDoorSide, f + kDashTop + 0.01f, kDashFront - kDashDepth * 0.5f},
             {2.0f * kPillarInside - 0.1f, 0.02f, kDashDepth - 0.2f});
    dash.SetColor(Color(0.6f, 0.13f, 0.16f));
    dash.Box({0.55f * BusModel::kDoorSide, f + kDashTop + 0.03f, kDashFront - kDashDepth * 0.5f}, {0.95f, 0.025f, kDashDepth - 0.26f});

    // The instrument pod, its face tilted back towards the driver.
    const Vector3 pod{kDriverX, f + 0.7f, kDashFront - kDashDepth - 0.02f};
    dash.SetColor(Color(0.15f, 0.15f, 0.17f));
    dash.Place(pod, {28.0f, 0, 0});
    dash.Frustum({0, 0, 0.08f}, {0.48f, 0.24f, 0.22f}, {0.02f, 0.05f});
    dash.Box({0, 0.14f, 0.06f}, {0.5f, 0.035f, 0.28f});  // the hood over the dials
    for (float x : {-0.11f, 0.11f}) {
        dash.SetColor(Color(0.08f, 0.08f, 0.09f));
        dash.Cylinder({x, 0.02f, -0.025f}, {x, 0.02f, -0.035f}, 0.08f, 10);  // bezel
        dash.SetColor(Color(0.93f, 0.92f, 0.86f));
        dash.Cylinder({x, 0.02f, -0.035f}, {x, 0.02f, -0.04f}, 0.066f, 10);  // dial face
        dash.SetColor(Color(0.85f, 0.1f, 0.08f));
        dash.Place(pod, {28.0f, 0, x < 0 ? 35.0f : -50.0f});
        const Vector3 hub = Vector3(eng::Quat::Euler(0, 0, x < 0 ? -35.0f : 50.0f) * Vector3(x, 0.02f, -0.045f));
        dash.Box(hub + Vector3(0, 0.025f, 0), {0.01f, 0.05f, 0.006f});  // needle, pointing up and across the dial
        dash.Place(pod, {28.0f, 0, 0});
    }
    // Warning lamps between and below the dials.
    const Color lamps[] = {Color(0.2f, 0.85f, 0.3f), Color(1.0f, 0.7f, 0.1f), Color(0.9f, 0.15f, 0.1f), Color(0.2f, 0.5f, 1.0f)};
    for (int i = 0; i < 4; ++i) {
        dash.SetColor(lamps[i]);
        dash.Box({-0.06f + 0.04f * float(i), -0.075f, -0.032f}, {0.022f, 0.022f, 0.01f});
    }
    dash.ResetPlacement();
    // The middle console: the ticket display and the radio with its amber read-out.
    dash.SetColor(Color(0.12f, 0.12f, 0.13f));
    dash.Place({0.15f * BusModel::kDoorSide, f + 0.5f, kDashFront - kDashDepth + 0.02f}, {-20.0f, 0, 0});
    dash.Box({0, 0, 0}, {0.5f, 0.22f, 0.08f});
    dash.SetColor(Color(0.2f, 0.85f, 0.35f));
    dash.Box({-0.08f, 0.04f, -0.042f}, {0.26f, 0.08f, 0.01f});
    dash.SetColor(Color(1.0f, 0.62f, 0.15f));
    dash.Box({0.16f, 0.04f, -0.042f}, {0.1f, 0.04f, 0.01f});
    dash.ResetPlacement();
    model.Add("Dashboard", dash.Build("BusDashboard"), Palette::Flat(), -1);

    // The wheel: a thick dark-grey rim, three spokes and a hub with a chrome badge, on a column
    // running forward and down into the pod.
    MeshKit wheel;
    constexpr float kRim = 0.24f;
    wheel.SetColor(Color(0.17f, 0.16f, 0.16f));
    const auto ring = Ring({0, 0, 0}, {0, 0, 1}, kRim, 14);
    for (size_t i = 0; i < ring.size(); ++i) wheel.Cylinder(ring[i], ring[(i + 1) % ring.size()], 0.024f, 4);
    wheel.SetColor(Color(0.3f, 0.3f, 0.32f));
    for (float a : {0.0f, 180.0f, 270.0f}) {
        const float r = glm::radians(a);
        wheel.Cylinder({0.05f * std::cos(r), 0.05f * std::sin(r), 0.01f}, {(kRim - 0.02f) * std::cos(r), (kRim - 0.02f) * std::sin(r), 0},
                       0.018f, 4);
    }
    wheel.SetColor(Color(0.12f, 0.12f, 0.13f));
    wheel.Cylinder({0, 0, 0.03f}, {0, 0, -0.03f}, 0.065f, 8);
    wheel.SetColor(colors::kSteel);
    wheel.Cylinder({0, 0, -0.03f}, {0, 0, -0.036f}, 0.025f, 6);
    wheel.SetColor(colors::kDarkSteel);
    wheel.Cylinder({0, 0, 0.03f}, {0, 0, 0.4f}, 0.035f, 6);
    ModelPart sw;
    sw.name = "SteeringWheel";
    sw.mesh = wheel.Build("BusSteeringWheel");
    sw.material = Palette::Flat();
    sw.position = {kDriverX, f + 0.8f, kHalfLength - 0.95f};
    sw.rotation = eng::Quat::Euler(52.0f, 0, 0);  // lying back like a coach's wheel: the face looks up at the driver
    model.Add(sw);

    static const auto seat = SeatMesh();
    ModelPart driver;
    driver.name = "DriverSeat";
    driver.mesh = seat;
    driver.material = Palette::Flat();
    driver.position = {kDriverX, f, kHalfLength - 1.45f};
    model.Add(driver);
    // Seated eye height, looking a little down (dashboard and wheel in view) and a touch
    // towards the door, so both windscreen pillars frame the road.
    model.Anchor("CabinEye", {kDriverX, f + 1.22f, kHalfLength - 1.5f}, -1, eng::Quat::Euler(9.0f, 6.0f * BusModel::kDoorSide, 0.0f));

    const int32_t interior = model.Anchor("Interior", eng::Vec::zero);
    for (int row = 0; row < 11; ++row)
        for (float x : {-kSeatOuter, -kSeatInner, kSeatInner, kSeatOuter}) {
            if (x * BusModel::kDoorSide > 0.0f && row < 2) continue;  // the door and its steps take the first two rows
            ModelPart p;
            p.name = "Seat";
            p.mesh = seat;
            p.material = Palette::Flat();
            p.parent = interior;
            p.position = {x, f, kFirstRow - kSeatPitch * float(row)};
            model.Add(std::move(p));
        }
    // The boarding path: outside the door, on the steps, at the top by the driver.
    const float door = BusModel::kDoorSide;
    model.Anchor("Stair0", {(kHalfWidth + 0.8f) * door, G, (kDoorBack + kDoorFront) * 0.5f});
    model.Anchor("Stair1", {(kHalfWidth - 0.35f) * door, G + 0.72f, (kDoorBack + kDoorFront) * 0.5f});
    model.Anchor("Stair2", {0.55f * door, f, kDoorBack - 0.55f});
    model.Anchor("DriverWindow", {(kHalfWidth + 0.7f) * BusModel::kDriverSide, G, kHalfLength - 1.4f});
}

}  // namespace

const Model& BusModel::Get() {
    static const Model model = [] {
        const Materials& mats = SharedMaterials();
        Model m;
        m.name = "Bus";
        MeshKit skirt;
        skirt.SetUv(LiveryUv);
        skirt.Place({0, G, 0});
        const auto outline = SkirtOutline();
        skirt.ExtrudeX(outline, -kHalfWidth, kHalfWidth);
        m.Add("Skirt", skirt.Build("BusSkirt"), mats.livery);
        MeshKit wells;  // dark wheel wells, so the arches do not show the floor pan's paint
        wells.Place({0, G, 0});
        wells.SetColor(Color(0.05f, 0.05f, 0.05f));
        for (float axle : {kRearAxle, kFrontAxle}) wells.Box({0, 0.9f, axle}, {kFullWidth - 0.1f, 0.02f, 2 * kArchRadius});
        m.Add("Wells", wells.Build("BusWells"), Palette::Flat());
        AddBody(m, mats, false);
        AddBody(m, mats, true);
        AddWheels(m, mats);
        AddLamps(m, mats);
        AddFront(m);
        AddDoor(m, mats);
        AddCabin(m);
        ModelPart fb;
        fb.name = "FrontBumper";
        fb.mesh = FrontBumpers().front();
        fb.material = Palette::Flat();
        fb.swappable = true;
        m.Add(fb);
        ModelPart rb = fb;
        rb.name = "RearBumper";
        rb.mesh = RearBumpers().front();
        m.Add(rb);
        return m;
    }();
    return model;
}

void DoubleDeckerSwitch::LateUpdate() {
    eng::GameObject* shd = bodySHD.get();
    eng::GameObject* sdd = bodySDD.get();
    if (!shd || !sdd) return;
    if (sdd->activeSelf() == shd->activeSelf()) sdd->SetActive(!shd->activeSelf());
}

}  // namespace game::models
