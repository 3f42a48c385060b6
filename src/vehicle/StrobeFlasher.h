#pragma once
// The strobe lamps' flash patterns, played by a looping "Flash" animation in
// four beats; the int "intVariation" (set by the StroboController) picks the
// pattern: 0 sides in turn, 1 all together, 2 a chase along each side, and so
// on round. Lamps are the renderers of the two sides, left first.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class Animator;
class Renderer;
}  // namespace eng

namespace game {

class StrobeFlasher : public eng::Component {
public:
    static constexpr const char* kState = "Flash";
    static constexpr int32_t kBeats = 4;
    static constexpr int32_t kPatterns = 3;

    float period = 0.6f;  // seconds per cycle of four beats
    std::vector<eng::Ref<eng::Renderer>> left, right;

    // The animator that plays the patterns (made when created).
    eng::Animator* animator() const;
    // Shows the lamps of `beat` (0..3) of the current pattern.
    void Beat(int32_t beat);

    void Awake() override;

private:
    eng::Ref<eng::Animator> animator_;
};

}  // namespace game
