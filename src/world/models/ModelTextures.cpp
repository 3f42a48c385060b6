/*
 * Paints small textures in code and keeps the shared ones in function-local statics, so the first
 * call does the painting and later calls return the same texture. Sign is the exception and paints
 * a new one on each call. Each painter fills a texture with a base colour, draws over it in order,
 * so later shapes cover earlier ones, and calls Apply once the last pixel is written. Row 0 is the
 * bottom of a picture.
 */
#include "world/models/ModelTextures.h"

#include <algorithm>
#include <cmath>

#include "world/models/PixelFont.h"

namespace game::models {

using eng::Color32;

namespace {

constexpr int kLiveryWidth = 64;
constexpr int kLiveryRows = 128;

int Row(float metres) {
    return int(std::lround(metres / ModelTextures::kLiveryHeight * ModelTextures::kLiveryBodyTop * kLiveryRows));
}

// A horizontal band between two heights, optionally rising by `rise` metres from the back (u 0) to the front.
void Band(eng::Texture& t, float from, float to, Color32 c, float rise = 0.0f) {
    for (int x = 0; x < kLiveryWidth; ++x) {
        // Dividing by width minus one gives the last column the full rise. Both edges get the same
        // lift, so a slanted band keeps its height apart from rounding.
        const float lift = rise * float(x) / float(kLiveryWidth - 1);
        const int y0 = Row(from + lift), y1 = Row(to + lift);
        // A band thinner than one row would round away to nothing, so at least one row is painted.
        t.FillRect(x, y0, 1, std::max(1, y1 - y0), c);
    }
}

struct LiveryStyle {
    Color32 body, skirt, stripeA, stripeB, glass;
    float rise;
};

// The stripes slant upward but must stay below the roof line at 3.1 m. With the largest rise in
// use, 1.2 m, the upper stripe ends at 1.58 + 1.2 = 2.78 m at the front. The gaps between bands
// show the body colour from Create.
std::shared_ptr<eng::Texture> PaintLivery(const LiveryStyle& s, int index) {
    auto t = eng::Texture::Create(kLiveryWidth, kLiveryRows, s.body);
    t->name = "Livery" + std::to_string(index + 1);
    Band(*t, 0.0f, 0.95f, s.skirt);
    Band(*t, 1.05f, 1.35f, s.stripeA, s.rise);
    Band(*t, 1.42f, 1.58f, s.stripeB, s.rise);
    Band(*t, 3.1f, 3.18f, s.stripeB);  // a thin line under the roof
    // The window tint: darker below, a pale streak of sky reflection near the top.
    const int glass0 = int(ModelTextures::kLiveryGlassBottom * kLiveryRows);
    // The strip starts at row 115 (0.9 of 128, cut to a whole number), so rows 112 to 114 keep the
    // body colour as a margin between paint and glass.
    for (int y = glass0; y < kLiveryRows; ++y) {
        const float f = float(y - glass0) / float(kLiveryRows - glass0);
        // The factor climbs from 0.75 at row 115 to about 1.21 at row 127. The cap at 255 below
        // keeps a bright tint from overflowing its byte.
        const float k = 0.75f + 0.5f * f;
        Color32 c(uint8_t(std::min(255.0f, s.glass.r * k)), uint8_t(std::min(255.0f, s.glass.g * k)),
                  uint8_t(std::min(255.0f, s.glass.b * k)));
        t->FillRect(0, y, kLiveryWidth, 1, c);
    }
    t->FillRect(0, kLiveryRows - 4, kLiveryWidth, 1, Color32(150, 175, 195));
    // Clamping stops filtering at the top edge of the glass from mixing in the skirt at the
    // opposite edge.
    t->wrapMode = eng::WrapMode::Clamp;
    t->Apply();
    return t;
}

}  // namespace

const std::vector<std::shared_ptr<eng::Texture>>& ModelTextures::Liveries() {
    static const std::vector<std::shared_ptr<eng::Texture>> all = [] {
        // Keep this table in step with kLiveryCount. Extra rows do not compile, but missing ones
        // are filled with default values without an error. The position in the table is the
        // livery's index.
        const LiveryStyle styles[kLiveryCount] = {
            {{238, 238, 232}, {40, 44, 52}, {200, 30, 40}, {20, 70, 170}, {40, 62, 84}, 0.5f},     // white, red and blue
            {{40, 130, 70}, {30, 60, 40}, {245, 200, 40}, {240, 240, 230}, {36, 70, 60}, 0.0f},    // green and yellow
            {{190, 28, 32}, {60, 20, 22}, {245, 245, 240}, {30, 30, 34}, {70, 40, 44}, 0.8f},      // red
            {{24, 80, 160}, {20, 36, 70}, {250, 140, 30}, {250, 250, 250}, {30, 52, 90}, 1.0f},    // blue and orange
            {{245, 200, 30}, {36, 36, 40}, {30, 30, 34}, {210, 60, 30}, {60, 60, 50}, 0.3f},       // yellow and black
            {{110, 50, 150}, {40, 24, 60}, {240, 90, 170}, {250, 230, 120}, {60, 40, 90}, 1.2f},   // purple
        };
        std::vector<std::shared_ptr<eng::Texture>> v;
        for (int i = 0; i < kLiveryCount; ++i) v.push_back(PaintLivery(styles[i], i));
        return v;
    }();
    return all;
}

// Decides every pixel of each 64-pixel cell from its distance r and angle a around the cell's
// centre, with r = 1 at the middle of an edge. The tests run from general to special and the last
// match wins: face, gaps between spokes, hub, outer ring. Whatever lies beyond 0.95 stays dark.
std::shared_ptr<eng::Texture> ModelTextures::RimAtlas() {
    static const auto t = [] {
        constexpr int kSize = 128, kCell = 64;
        auto tex = eng::Texture::Create(kSize, kSize, Color32(20, 20, 22));
        tex->name = "Velg";
        struct Design {
            Color32 face, spoke;
            int spokes;
        };
        const Design designs[4] = {{{190, 192, 198}, {120, 122, 128}, 5},
                                   {{40, 40, 44}, {200, 40, 40}, 6},
                                   {{210, 170, 60}, {120, 90, 30}, 8},
                                   {{230, 232, 236}, {60, 62, 70}, 10}};
        for (int d = 0; d < 4; ++d) {
            // Design d goes to column d % 2 and row d / 2, so design 1 is right of design 0 and
            // design 2 above it. RimOffsets lists its offsets in this same order.
            const int ox = (d % 2) * kCell, oy = (d / 2) * kCell;
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x) {
                    const float dx = (float(x) + 0.5f) / kCell * 2.0f - 1.0f, dy = (float(y) + 0.5f) / kCell * 2.0f - 1.0f;
                    const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
                    Color32 c(20, 20, 22);
                    if (r < 0.95f) c = designs[d].face;
                    // The cosine peaks once per spoke around the circle. Above 0.55 it covers
                    // about 113 degrees divided by the spoke count, so 5 spokes are each about 23
                    // degrees wide.
                    const bool spoke = std::cos(a * float(designs[d].spokes)) > 0.55f;
                    // The spokes themselves keep the face colour; the colour named spoke fills the
                    // openings between them.
                    if (r > 0.3f && r < 0.8f && !spoke) c = designs[d].spoke;
                    if (r < 0.2f) c = Color32(90, 90, 96);
                    if (r > 0.88f && r < 0.95f) c = Color32(150, 150, 156);
                    tex->SetPixel(ox + x, oy + y, c);
                }
        }
        tex->wrapMode = eng::WrapMode::Clamp;
        tex->Apply();
        return tex;
    }();
    return t;
}

const std::vector<eng::Vector2>& ModelTextures::RimOffsets() {
    static const std::vector<eng::Vector2> offsets = {{0.0f, 0.0f}, {kRimCell, 0.0f}, {0.0f, kRimCell}, {kRimCell, kRimCell}};
    return offsets;
}

// The result is a range, x the left and y the right u, not a point. Each range sits inside its
// third of the atlas, such as 0.36 to 0.63 within about 0.33 to 0.66, so filtering does not pick
// up the neighbouring colour.
eng::Vector2 ModelTextures::LensColumn(Lens lens) {
    switch (lens) {
    case Lens::Head: return {0.03f, 0.30f};
    case Lens::Tail: return {0.36f, 0.63f};
    case Lens::Indicator: break;
    }
    return {0.70f, 0.97f};
}

std::shared_ptr<eng::Texture> ModelTextures::LampAtlas() {
    static const auto t = [] {
        constexpr int kSize = 64;
        auto tex = eng::Texture::Create(kSize, kSize, Color32(60, 60, 60));
        tex->name = "LampAtlas";
        const Color32 dark[3] = {{170, 176, 182}, {110, 24, 24}, {150, 100, 30}};
        const Color32 lit[3] = {{255, 252, 225}, {255, 40, 30}, {255, 170, 30}};
        // Dark lenses fill rows 0 to 31 and lit ones start at row 35 (0.56 * 64 = 35.84, cut
        // down). The grey rows between keep the two from blending. A lens mapped within v 0 to
        // 0.44 lands on 0.56 to 1 when switched on.
        const int half = kSize / 2, litFrom = int(kLampLitOffset * kSize);
        for (int k = 0; k < 3; ++k) {
            // 64 does not divide by three: the columns start at 0, 21 and 42, and the last is 22
            // wide so that no grey column is left at the right edge.
            const int x0 = k * kSize / 3, w = kSize / 3 + (k == 2 ? 1 : 0);
            tex->FillRect(x0, 0, w, half, dark[k]);
            tex->FillRect(x0, litFrom, w, kSize - litFrom, lit[k]);
        }
        tex->wrapMode = eng::WrapMode::Clamp;
        tex->Apply();
        return tex;
    }();
    return t;
}

// Nothing is cached here, so a caller that needs the same sign repeatedly should keep the returned
// texture.
std::shared_ptr<eng::Texture> ModelTextures::Sign(std::string_view word, Color32 board, Color32 ink, int width,
                                                  int height) {
    auto t = eng::Texture::Create(width, height, board);
    t->name = std::string(word);
    // A border, then the largest whole scale of the font that fits.
    t->FillRect(0, 0, width, 2, ink);
    t->FillRect(0, height - 2, width, 2, ink);
    t->FillRect(0, 0, 2, height, ink);
    t->FillRect(width - 2, 0, 2, height, ink);
    // Scale 1 is used even if the word does not fit. Larger scales must leave 4 pixels on each
    // side, 2 for the border and 2 for air, so the default board offers 56 by 24 pixels. The
    // height test ends the loop even for an empty word.
    int scale = 1;
    while (PixelFont::Width(word, scale + 1) <= width - 8 && PixelFont::kGlyphHeight * (scale + 1) <= height - 8) ++scale;
    const int w = PixelFont::Width(word, scale);
    PixelFont::Draw(*t, word, (width - w) / 2, (height - PixelFont::kGlyphHeight * scale) / 2, scale, ink);
    t->Apply();
    return t;
}

std::shared_ptr<eng::Texture> ModelTextures::RoadSigns() {
    static const auto t = [] {
        constexpr int kCell = 32;
        auto tex = eng::Texture::Create(kCell * kRoadSignKinds, kCell, Color32(240, 240, 240));
        tex->name = "RoadSigns";
        // Paints a ring in one cell, with radii as fractions of half the cell; r0 = 0 gives a full
        // disc. The inner limit is included and the outer one is not, so 0.72 to 1 makes a ring
        // about 4.5 pixels thick.
        auto disc = [&](int cell, float r0, float r1, Color32 c) {
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x) {
                    const float dx = x + 0.5f - kCell / 2.0f, dy = y + 0.5f - kCell / 2.0f;
                    const float r = std::sqrt(dx * dx + dy * dy) / (kCell / 2.0f);
                    if (r >= r0 && r < r1) tex->SetPixel(cell * kCell + x, y, c);
                }
        };
        // Speed limit 40: red ring, black figures.
        disc(0, 0.72f, 1.0f, Color32(200, 30, 30));
        PixelFont::Draw(*tex, "40", 6, 9, 2, Color32(20, 20, 20));
        // No entry: red disc, white bar.
        disc(1, 0.0f, 1.0f, Color32(200, 30, 30));
        tex->FillRect(kCell + 6, 13, kCell - 12, 6, Color32(250, 250, 250));
        // Bus stop ahead: blue square, white bus.
        tex->FillRect(2 * kCell, 0, kCell, kCell, Color32(30, 80, 170));
        tex->FillRect(2 * kCell + 6, 11, 20, 11, Color32(250, 250, 250));
        // The window is cut out by repainting the board's blue over the white body. The wheels
        // come last because their top row, 11, overlaps the body's lowest.
        tex->FillRect(2 * kCell + 8, 16, 16, 4, Color32(30, 80, 170));
        tex->FillRect(2 * kCell + 8, 8, 4, 4, Color32(20, 20, 20));
        tex->FillRect(2 * kCell + 20, 8, 4, 4, Color32(20, 20, 20));
        // Railway crossing: the white St Andrew's cross edged in red.
        tex->FillRect(3 * kCell, 0, kCell, kCell, Color32(250, 250, 250));
        // Each column gets five pixels on both diagonals. With i from 2 to 29 and w from -2 to 2
        // the rows already stay within 0 to 31, so the clamps matter only if those limits are
        // widened.
        for (int i = 2; i < kCell - 2; ++i)
            for (int w = -2; w <= 2; ++w) {
                tex->SetPixel(3 * kCell + i, std::clamp(i + w, 0, kCell - 1), Color32(200, 30, 30));
                tex->SetPixel(3 * kCell + i, std::clamp(kCell - 1 - i + w, 0, kCell - 1), Color32(200, 30, 30));
            }
        tex->wrapMode = eng::WrapMode::Clamp;
        tex->Apply();
        return tex;
    }();
    return t;
}

// The first request paints all the billboards, whichever kind it asks for.
std::shared_ptr<eng::Texture> ModelTextures::Billboard(int kind) {
    static const std::vector<std::shared_ptr<eng::Texture>> all = [] {
        struct Ad {
            const char* top;
            const char* bottom;
            Color32 board, ink, band;
        };
        const Ad ads[kBillboardKinds] = {{"TELOLET", "BASURI", {250, 200, 30}, {30, 30, 40}, {210, 40, 40}},
                                         {"KOPI", "SUSU", {60, 30, 20}, {250, 240, 220}, {200, 120, 40}},
                                         {"NAIK BUS", "HEMAT", {30, 110, 190}, {255, 255, 255}, {250, 200, 40}}};
        std::vector<std::shared_ptr<eng::Texture>> v;
        for (const Ad& ad : ads) {
            auto t = eng::Texture::Create(128, 64, ad.board);
            t->name = ad.top;
            t->FillRect(0, 0, 128, 14, ad.band);
            const int w = PixelFont::Width(ad.top, 3);
            // The top line starts at row 34 and the bottom line at row 18, just above the coloured
            // band in rows 0 to 13. Each is centred by its own measured width.
            PixelFont::Draw(*t, ad.top, (128 - w) / 2, 34, 3, ad.ink);
            const int w2 = PixelFont::Width(ad.bottom, 2);
            PixelFont::Draw(*t, ad.bottom, (128 - w2) / 2, 18, 2, ad.ink);
            t->wrapMode = eng::WrapMode::Clamp;
            t->Apply();
            v.push_back(t);
        }
        return v;
    }();
    // Kinds out of range fall back to the nearest one: -1 gives the first billboard and 7 the
    // last.
    return all[size_t(std::clamp(kind, 0, kBillboardKinds - 1))];
}

}  // namespace game::models
