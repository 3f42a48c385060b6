/*
 * Turns a building lot, a style and a seed into coloured boxes and wall panels for drawing, plus
 * plain boxes for collision. BuildBuilding opens one random sequence from the seed and hands it
 * down through the helpers, so the order of the draws is part of how a building looks: one draw
 * added or moved changes all that come after it. Shapes are laid out in the building's own frame,
 * with x across the front, z towards the street and y up from the ground, and the frame matrix
 * carries them into the world. Drawn parts go to one standing mesh buffer, while roofs, awnings,
 * signs and panels never reach the collider.
 */
#include "world/city/Buildings.h"

#include <algorithm>
#include <cmath>

#include "world/city/GroundStyle.h"

namespace game::city {

using eng::Color;
using eng::Vector2;
using eng::Vector3;

namespace {

// Storeys are counted from 0, so floor k starts at k * 3.3 m; the window bands and the tower's
// podium both rely on this to line up.
constexpr float kFloorHeight = 3.3f;
// Without the gap a panel would lie in the same plane as the wall and the two would flicker.
// Layers on the same face need different offsets for the same reason.
constexpr float kFacadeOffset = 0.03f;  // windows and shop fronts stand this far proud of the wall

// Plaster colours of Indonesian streets: cream, pale yellow, mint, sky blue, pink, white, grey.
constexpr Color kPlaster[] = {{0.9f, 0.86f, 0.74f}, {0.93f, 0.85f, 0.55f}, {0.7f, 0.84f, 0.74f},
                              {0.68f, 0.8f, 0.88f}, {0.9f, 0.72f, 0.7f},   {0.93f, 0.92f, 0.88f},
                              {0.72f, 0.72f, 0.7f}, {0.85f, 0.7f, 0.5f}};
constexpr Color kTowerSkin[] = {{0.78f, 0.78f, 0.76f}, {0.62f, 0.68f, 0.72f}, {0.85f, 0.82f, 0.74f},
                                {0.55f, 0.58f, 0.6f},  {0.8f, 0.74f, 0.66f}};
constexpr Color kSign[] = {{0.85f, 0.12f, 0.1f}, {0.96f, 0.78f, 0.1f}, {0.12f, 0.35f, 0.75f},
                           {0.1f, 0.6f, 0.3f},   {0.95f, 0.95f, 0.92f}, {0.95f, 0.45f, 0.1f}};
constexpr Color kAwning[] = {{0.2f, 0.45f, 0.75f}, {0.8f, 0.2f, 0.15f}, {0.15f, 0.55f, 0.35f},
                             {0.9f, 0.7f, 0.15f},  {0.6f, 0.6f, 0.62f}};
constexpr Color kRoofTile{0.66f, 0.3f, 0.18f};
constexpr Color kTin{0.6f, 0.63f, 0.66f};
constexpr Color kGlass{0.18f, 0.26f, 0.34f};
constexpr Color kGlassLight{0.3f, 0.42f, 0.52f};
constexpr Color kShopInside{0.16f, 0.14f, 0.13f};
constexpr Color kShutter{0.62f, 0.63f, 0.64f};
constexpr Color kDoor{0.35f, 0.24f, 0.16f};
constexpr Color kRoofSlab{0.55f, 0.54f, 0.52f};

// Takes exactly one draw whatever the array's size. N is deduced from the array, so a new colour
// needs no other edit, but it does change which colour existing seeds get.
template <size_t N> const Color& Pick(const Color (&colours)[N], CityRandom& random) {
    return colours[random.Next() % N];
}

// Alpha is kept and nothing is clamped, so k should stay at or below 1 for colours near white.
Color Shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Draws on the building's faces in its own frame: x across the front, z towards the street.
class Facade {
public:
    Facade(const eng::Matrix4& frame, float width, float depth, MeshBuffer& mesh)
        : frame_(frame), w_(width), d_(depth), mesh_(mesh) {}

    // A rectangle on face `side` (0 front, 1 right, 2 back, 3 left) from u0 to u1 across it
    // (centred on the face) and y0 to y1, `out` in front of the wall.
    void Panel(int side, float u0, float u1, float y0, float y1, float out, const Color& colour) {
        // The tangent t is the normal turned by a quarter, so u runs the same way round on every
        // face: on the front n is (0, 1) and t is (1, 0), on the right n is (1, 0) and t is (0,
        // -1).
        const Vector2 n = Normal(side), t(n.y, -n.x);
        // Front and back lie half a depth from the centre, the sides half a width. A front panel
        // 0.03 out on a 10 m deep lot sits at z = 5.03.
        const float reach = (side % 2 == 0 ? d_ : w_) * 0.5f + out;
        const Vector3 a = World(n * reach + t * u0), b = World(n * reach + t * u1);
        mesh_.Wall(a, b, y0, y1, colour);
    }
    float Span(int side) const { return side % 2 == 0 ? w_ : d_; }
    Vector3 World(Vector2 local, float y = 0.0f) const {
        return Vector3(frame_ * eng::Vector4(local.x, y, local.y, 1.0f));
    }

private:
    static Vector2 Normal(int side) {
        switch (side) {
        case 0: return {0.0f, 1.0f};
        case 1: return {1.0f, 0.0f};
        case 2: return {0.0f, -1.0f};
        default: return {-1.0f, 0.0f};
        }
    }
    eng::Matrix4 frame_;
    float w_, d_;
    // Only a reference, so the buffer must outlive the Facade; two facades of different size may
    // write to the same buffer, as the tower's do.
    MeshBuffer& mesh_;
};

// A window band on each floor of the given faces.
void WindowBands(Facade& f, int firstFloor, int floors, int sides, CityRandom& random, float inset = 0.5f) {
    // Drawn once, before any face or floor is looked at, so all bands of a building match and the
    // draw is used up even when no band fits.
    const Color glass = random.Chance(0.5f) ? kGlass : kGlassLight;
    for (int side = 0; side < 4; ++side) {
        // Bit n of `sides` stands for face n as in Panel: 0b0001 is the front alone, 0b1111 all
        // four.
        if (!(sides & (1 << side))) continue;
        const float half = f.Span(side) * 0.5f - inset;
        // Too narrow a face gets no glass. With an inset of 0.7 that means any face of 2 m or
        // less.
        if (half <= 0.3f) continue;
        for (int k = firstFloor; k < floors; ++k) {
            // Floor 1 starts at 3.3, so its band runs from 4.2 to 5.7.
            const float base = float(k) * kFloorHeight;
            f.Panel(side, -half, half, base + 0.9f, base + 2.4f, kFacadeOffset, glass);
        }
    }
}

// The drawn box and the solid one share the same numbers, so what is seen is what is hit. Boxes
// are placed by their centre, hence h / 2 to stand on the ground.
void Block(MeshBuffer& mesh, SolidBuffer& solid, const eng::Matrix4& frame, float w, float d, float h,
           const Color& colour) {
    mesh.Box(frame, Vector3(0.0f, h * 0.5f, 0.0f), Vector3(w, h, d), colour);
    solid.Box(frame, Vector3(0.0f, h * 0.5f, 0.0f), Vector3(w, h, d));
}

void FlatRoof(MeshBuffer& mesh, const eng::Matrix4& frame, float w, float d, float h, CityRandom& random) {
    // A parapet lip, and now and then a water tank.
    mesh.Box(frame, Vector3(0.0f, h + 0.15f, 0.0f), Vector3(w + 0.2f, 0.3f, d + 0.2f), kRoofSlab);
    // The tank's position and colour are drawn only when there is a tank, so a roof uses one draw
    // or four.
    if (random.Chance(0.45f)) {
        const float x = random.Range(-w * 0.25f, w * 0.25f), z = random.Range(-d * 0.3f, 0.0f);
        const Color tank = random.Chance(0.5f) ? Color(0.2f, 0.4f, 0.75f) : Color(0.92f, 0.5f, 0.12f);
        // The centre at h + 0.9 puts the underside at h + 0.3, exactly on top of the slab.
        mesh.Box(frame, Vector3(x, h + 0.9f, z), Vector3(1.2f, 1.2f, 1.2f), tank);
    }
}

// The ridge runs across the front, so one slope falls to the street and the other to the back. The
// eaves stay at wall height h but reach `overhang` beyond the walls.
void GableRoof(MeshBuffer& mesh, const eng::Matrix4& frame, float w, float d, float h, float rise, float overhang,
               const Color& tile, const Color& gable) {
    auto at = [&](float x, float y, float z) { return Vector3(frame * eng::Vector4(x, y, z, 1.0f)); };
    const float x = w * 0.5f + overhang, z = d * 0.5f + overhang;
    const Vector3 ridgeL = at(-x, h + rise, 0.0f), ridgeR = at(x, h + rise, 0.0f);
    const Vector3 fl = at(-x, h, z), fr = at(x, h, z), bl = at(-x, h, -z), br = at(x, h, -z);
    // The fourth component is 0 here, not 1 as in `at`, so these are directions and the frame's
    // translation does not shift them.
    const Vector3 front = Vector3(frame * eng::Vector4(0, 0, 1, 0)), side = Vector3(frame * eng::Vector4(1, 0, 0, 0));
    mesh.QuadFacing(ridgeL, ridgeR, fr, fl, front + eng::Vec::up, tile);
    mesh.QuadFacing(ridgeR, ridgeL, bl, br, -front + eng::Vec::up, Shade(tile, 0.85f));
    // Gable ends are plaster-coloured walls under the tiles.
    const Vector3 gl = at(-w * 0.5f, h + rise, 0.0f), gr = at(w * 0.5f, h + rise, 0.0f);
    // The gable ends stand in the wall plane at w / 2, not at the tiles' edge, so the tiles
    // project past them by the overhang.
    mesh.TriangleFacing(at(-w * 0.5f, h, d * 0.5f), gl, at(-w * 0.5f, h, -d * 0.5f), -side, gable);
    mesh.TriangleFacing(at(w * 0.5f, h, d * 0.5f), gr, at(w * 0.5f, h, -d * 0.5f), side, gable);
}

// The open shop on the ground floor: a dark interior, a half-drawn shutter, an awning and a sign.
void ShopFront(MeshBuffer& mesh, Facade& f, const eng::Matrix4& frame, float w, float d, CityRandom& random,
               float signHeight) {
    const float half = w * 0.5f - 0.35f;
    f.Panel(0, -half, half, 0.15f, 2.8f, kFacadeOffset, kShopInside);
    // Twice the offset keeps the shutter in front of the dark interior, of which it covers the
    // upper 1.2 m.
    if (random.Chance(0.35f)) f.Panel(0, -half, half, 1.6f, 2.8f, kFacadeOffset * 2.0f, kShutter);
    const float awningY = 3.0f;
    const Color awning = Pick(kAwning, random);
    mesh.Box(frame, Vector3(0.0f, awningY, d * 0.5f + 0.75f), Vector3(w - 0.1f, 0.12f, 1.5f), awning);
    // The lettering below is chosen by red plus green: yellow, 0.96 + 0.78 = 1.74, gets dark
    // letters, while red, 0.85 + 0.12 = 0.97, gets light ones.
    const Color sign = Pick(kSign, random);
    // The board's front face lies 0.22 from the wall, so the lettering at 0.23 just clears it.
    // With a height of 0.9 it spans 3.25 to 4.15 and ends below the first-floor windows at 4.2.
    mesh.Box(frame, Vector3(0.0f, awningY + 0.25f + signHeight * 0.5f, d * 0.5f + 0.12f),
             Vector3(w - 0.3f, signHeight, 0.2f), sign);
    // A lettering stripe in a contrasting colour.
    f.Panel(0, -half * 0.7f, half * 0.7f, awningY + 0.25f + signHeight * 0.35f, awningY + 0.25f + signHeight * 0.65f,
            0.23f, sign.r + sign.g > 1.4f ? kShopInside : kPlaster[5]);
}

}  // namespace

std::array<Vector2, 4> Corners(const BuildingLot& lot) {
    // A forward of no length would divide by zero in normalize, so such a lot faces +z instead.
    const Vector2 f = glm::length(lot.forward) > 1e-6f ? glm::normalize(lot.forward) : Vector2(0.0f, 1.0f);
    const Vector2 r(f.y, -f.x);
    const Vector2 hw = r * (lot.width * 0.5f), hd = f * (lot.depth * 0.5f);
    // Back left, back right, front right, front left. A lot 5 wide and 10 deep at the origin,
    // facing +z, gives (-2.5, -5), (2.5, -5), (2.5, 5), (-2.5, 5).
    return {lot.centre - hw - hd, lot.centre + hw - hd, lot.centre + hw + hd, lot.centre - hw + hd};
}

void BuildBuilding(BuildingStyle style, const BuildingLot& lot, uint32_t seed, ChunkGrid& grid) {
    CityRandom random(seed);
    // The centre alone picks the chunk and the quarter, so a building across a border is never
    // split between two.
    Chunk& chunk = grid.At(lot.centre.x, lot.centre.y);
    MeshBuffer& mesh = chunk.Standing(lot.centre.x, lot.centre.y);
    const eng::Matrix4 frame = GroundFrame(Vector3(lot.centre.x, 0.0f, lot.centre.y), lot.forward);
    const float w = lot.width, d = lot.depth;
    Facade f(frame, w, d, mesh);
    switch (style) {
    case BuildingStyle::ShopHouse: {
        const int floors = random.Range(2, 5);
        const float h = float(floors) * kFloorHeight;
        Block(mesh, chunk.solid, frame, w, d, h, Pick(kPlaster, random));
        ShopFront(mesh, f, frame, w, d, random, 0.9f);
        // Bands start at floor 1 because the shop front fills floor 0.
        WindowBands(f, 1, floors, 0b0001, random, 0.6f);
        FlatRoof(mesh, frame, w, d, h, random);
        break;
    }
    case BuildingStyle::Shop: {
        const int floors = random.Range(1, 3);
        const float h = float(floors) * kFloorHeight + 0.6f;
        Block(mesh, chunk.solid, frame, w, d, h, Pick(kPlaster, random));
        ShopFront(mesh, f, frame, w, d, random, 1.3f);
        WindowBands(f, 1, floors, 0b0001, random, 0.8f);
        FlatRoof(mesh, frame, w, d, h, random);
        break;
    }
    case BuildingStyle::Tower: {
        const int floors = random.Range(8, 24);
        // The podium is two storeys, 6.6 m, which is why the upper window bands begin at floor 2.
        const float podium = 2.0f * kFloorHeight;
        const float h = float(floors) * kFloorHeight;
        const Color skin = Pick(kTowerSkin, random);
        Block(mesh, chunk.solid, frame, w, d, podium, Shade(skin, 0.9f));
        // The tower stands back from the podium's edges.
        const float tw = w * random.Range(0.7f, 0.9f), td = d * random.Range(0.7f, 0.9f);
        // Fills the height from podium to roof: with 10 floors h is 33, so the box is 26.4 high
        // and centred at 19.8.
        mesh.Box(frame, Vector3(0.0f, podium + (h - podium) * 0.5f, 0.0f), Vector3(tw, h - podium, td), skin);
        chunk.solid.Box(frame, Vector3(0.0f, podium + (h - podium) * 0.5f, 0.0f), Vector3(tw, h - podium, td));
        f.Panel(0, -w * 0.5f + 0.5f, w * 0.5f - 0.5f, 0.3f, 3.6f, kFacadeOffset, kGlassLight);
        // Panels are placed from the facade's own width and depth, so the set-back walls need a
        // facade of their size; `f` would hang the glass out at the lot's edge.
        Facade upper(frame, tw, td, mesh);
        WindowBands(upper, 2, floors, 0b1111, random, 0.8f);
        mesh.Box(frame, Vector3(0.0f, h + 1.2f, -td * 0.15f), Vector3(tw * 0.4f, 2.4f, td * 0.35f), Shade(skin, 0.8f));
        break;
    }
    case BuildingStyle::MidRise: {
        const int floors = random.Range(4, 9);
        const float h = float(floors) * kFloorHeight;
        Block(mesh, chunk.solid, frame, w, d, h, random.Chance(0.5f) ? Pick(kTowerSkin, random) : Pick(kPlaster, random));
        WindowBands(f, 1, floors, 0b1111, random, 0.7f);
        f.Panel(0, -1.2f, 1.2f, 0.0f, 2.4f, kFacadeOffset, kGlass);
        FlatRoof(mesh, frame, w, d, h, random);
        break;
    }
    case BuildingStyle::KampungHouse: {
        const float h = random.Range(2.6f, 3.2f);
        const Color wall = Pick(kPlaster, random);
        Block(mesh, chunk.solid, frame, w, d, h, wall);
        f.Panel(0, -0.45f, 0.45f, 0.0f, 2.0f, kFacadeOffset, kDoor);
        f.Panel(0, 0.9f, std::min(2.1f, w * 0.5f - 0.3f), 1.0f, 1.9f, kFacadeOffset, kGlass);
        // The left window mirrors the right one but needs a front wider than 4.5 m; both end 0.3 m
        // short of the corner, or at 2.1 m from the middle if that comes first.
        if (w > 4.5f) f.Panel(0, -std::min(2.1f, w * 0.5f - 0.3f), -0.9f, 1.0f, 1.9f, kFacadeOffset, kGlass);
        GableRoof(mesh, frame, w, d, h, random.Range(1.2f, 1.8f), 0.45f, random.Chance(0.75f) ? kRoofTile : kTin, wall);
        break;
    }
    case BuildingStyle::Warehouse: {
        const float h = random.Range(5.0f, 7.0f);
        Block(mesh, chunk.solid, frame, w, d, h, random.Chance(0.5f) ? Color(0.75f, 0.77f, 0.78f) : Color(0.45f, 0.55f, 0.65f));
        f.Panel(0, -w * 0.25f, w * 0.25f, 0.0f, h * 0.65f, kFacadeOffset, kShutter);
        GableRoof(mesh, frame, w, d, h, 1.0f, 0.3f, kTin, kShutter);
        break;
    }
    }
}

}  // namespace game::city
