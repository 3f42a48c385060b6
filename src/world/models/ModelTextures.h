#pragma once
// The few small textures of the models, painted in code at first use and
// shared: bus liveries (body paint with the window tint in its top strip), the
// rim atlas, the lamp atlas, and the pictures of signs and billboards.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace game::models {

class ModelTextures {
public:
    // Body paint covers v 0..kLiveryBodyTop (metres of height scaled by
    // kLiveryMetresToV); the glass of the bus samples the strip above
    // kLiveryGlassBottom, so a livery tints the windows too.
    static constexpr float kLiveryHeight = 4.4f;  // m of body the paint spans
    static constexpr float kLiveryBodyTop = 0.875f;
    static constexpr float kLiveryGlassBottom = 0.9f;
    static constexpr int kLiveryCount = 6;
    static const std::vector<std::shared_ptr<eng::Texture>>& Liveries();

    // Four rim designs in a 2 x 2 atlas; a rim mesh maps the lower-left cell
    // and the offsets select the others.
    static constexpr float kRimCell = 0.5f;
    static std::shared_ptr<eng::Texture> RimAtlas();
    static const std::vector<eng::Vector2>& RimOffsets();

    // Lamp lenses: v below 0.5 dark, from 0.56 lit, so a texture offset of
    // (0, 0.56) switches every lens on. Columns: head, tail, indicator.
    static constexpr float kLampLitOffset = 0.56f;
    static constexpr float kLampDarkHeight = 0.44f;
    static std::shared_ptr<eng::Texture> LampAtlas();
    // u range of a lens kind in the lamp atlas.
    enum class Lens { Head, Tail, Indicator };
    static eng::Vector2 LensColumn(Lens lens);

    // A sign: a coloured board with a word (and a border), e.g. "HALTE".
    static std::shared_ptr<eng::Texture> Sign(std::string_view word, eng::Color32 board, eng::Color32 ink,
                                              int width = 64, int height = 32);
    // Road signs in a 4 x 1 atlas: speed limit, no entry, bus stop ahead, railway.
    static constexpr int kRoadSignKinds = 4;
    static std::shared_ptr<eng::Texture> RoadSigns();
    static constexpr int kBillboardKinds = 3;
    static std::shared_ptr<eng::Texture> Billboard(int kind);
};

}  // namespace game::models
