#pragma once
// Heights and colours the city's ground is drawn with. The map-wide earth is
// at y = 0; each layer above it sits a little higher, so no two surfaces
// share a depth and flicker.
#include "platform/engine/Math.h"

namespace game::city {

namespace heights {
inline constexpr float kBlockGround = 0.01f;  // grass, yards, plazas
inline constexpr float kRoad = 0.03f;         // asphalt and junctions
inline constexpr float kMarking = 0.05f;      // paint on the asphalt
inline constexpr float kMarkingOnDeck = 0.02f;  // paint above a raised deck's top
inline constexpr float kPavement = 0.15f;     // kerb height
inline constexpr float kRaisedRoad = 0.5f;    // a road point higher than this is on a deck
}  // namespace heights

namespace palette {
inline constexpr eng::Color kAsphalt{0.29f, 0.3f, 0.32f};
inline constexpr eng::Color kAsphaltWorn{0.34f, 0.34f, 0.35f};
inline constexpr eng::Color kJunction{0.31f, 0.31f, 0.33f};
inline constexpr eng::Color kPaintWhite{0.92f, 0.92f, 0.88f};
inline constexpr eng::Color kPaintYellow{0.95f, 0.76f, 0.12f};
inline constexpr eng::Color kPavement{0.66f, 0.63f, 0.58f};
inline constexpr eng::Color kPavementDark{0.58f, 0.55f, 0.5f};
inline constexpr eng::Color kKerb{0.78f, 0.77f, 0.74f};
inline constexpr eng::Color kKerbBlack{0.12f, 0.12f, 0.13f};
inline constexpr eng::Color kConcrete{0.68f, 0.67f, 0.64f};
inline constexpr eng::Color kDeckSide{0.6f, 0.59f, 0.57f};
inline constexpr eng::Color kGrass{0.33f, 0.55f, 0.25f};
inline constexpr eng::Color kYard{0.55f, 0.5f, 0.42f};
inline constexpr eng::Color kPath{0.75f, 0.68f, 0.55f};
inline constexpr eng::Color kWater{0.2f, 0.38f, 0.42f};
inline constexpr eng::Color kBallast{0.45f, 0.42f, 0.38f};
inline constexpr eng::Color kSleeper{0.35f, 0.27f, 0.2f};
inline constexpr eng::Color kRail{0.55f, 0.55f, 0.58f};
}  // namespace palette

}  // namespace game::city
