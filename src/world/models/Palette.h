#pragma once
// The shared colours and materials of every model. Most parts draw with the
// one vertex-coloured material, so a street full of different models still
// batches into few draws; glass, lamps and glows have their own.
#include <memory>

#include "platform/engine/Math.h"
#include "platform/render/Material.h"

namespace game::models {

namespace colors {
inline constexpr eng::Color kTyre{0.09f, 0.09f, 0.10f};
inline constexpr eng::Color kRubber{0.16f, 0.16f, 0.17f};
inline constexpr eng::Color kChrome{0.78f, 0.8f, 0.83f};
inline constexpr eng::Color kSteel{0.55f, 0.57f, 0.6f};
inline constexpr eng::Color kDarkSteel{0.28f, 0.29f, 0.31f};
inline constexpr eng::Color kConcrete{0.72f, 0.7f, 0.66f};
inline constexpr eng::Color kAsphalt{0.27f, 0.28f, 0.3f};
inline constexpr eng::Color kWindow{0.16f, 0.24f, 0.32f};
inline constexpr eng::Color kInterior{0.38f, 0.36f, 0.34f};
inline constexpr eng::Color kDashboard{0.13f, 0.13f, 0.15f};
inline constexpr eng::Color kSeatCloth{0.55f, 0.12f, 0.14f};
inline constexpr eng::Color kSeatFrame{0.2f, 0.2f, 0.22f};
inline constexpr eng::Color kWood{0.45f, 0.3f, 0.18f};
inline constexpr eng::Color kLeaf{0.22f, 0.5f, 0.2f};
inline constexpr eng::Color kLeafDark{0.15f, 0.38f, 0.16f};
inline constexpr eng::Color kPalmLeaf{0.32f, 0.58f, 0.22f};
inline constexpr eng::Color kBark{0.4f, 0.29f, 0.2f};
inline constexpr eng::Color kPalmBark{0.55f, 0.45f, 0.32f};
inline constexpr eng::Color kRoofGreen{0.18f, 0.45f, 0.35f};
inline constexpr eng::Color kWhite{0.93f, 0.93f, 0.9f};
inline constexpr eng::Color kRed{0.82f, 0.12f, 0.1f};
inline constexpr eng::Color kYellow{0.96f, 0.78f, 0.12f};
inline constexpr eng::Color kBlack{0.06f, 0.06f, 0.07f};
inline constexpr eng::Color kAmber{1.0f, 0.62f, 0.08f};
inline constexpr eng::Color kLampOff{0.5f, 0.52f, 0.5f};
}  // namespace colors

class Palette {
public:
    // Lit, white, untextured: the vertex colours are the paint.
    static std::shared_ptr<eng::Material> Flat();
    // Glass of traffic and buildings: lit, the vertex colour tints it.
    static std::shared_ptr<eng::Material> Glass();
    // Lamp lenses that light up without a texture: unlit, vertex colour.
    static std::shared_ptr<eng::Material> Lens();
    // A glow added over what is behind (indicators, strobes, signal lamps when lit).
    static std::shared_ptr<eng::Material> Glow();
    // Flat material with a texture (signs, billboards); one per texture.
    static std::shared_ptr<eng::Material> Printed(const char* name, std::shared_ptr<eng::Texture> texture);
};

}  // namespace game::models
