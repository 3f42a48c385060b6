#pragma once
// The strobe lamps' flash patterns, played by a looping "Flash" animation in
// four beats whose frames call the lamps' operations (StrobeLightController);
// the int "intVariation" (set by the StroboController) picks the pattern:
// 0 the sides in turn with a dark beat between, 1 both sides flashing
// together twice a cycle, 2 the sides wig-wagging with no dark beat, and so
// on round.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class Animator;
}  // namespace eng

namespace game {

class StrobeLightController;

class StrobeFlasher : public eng::Component {
public:
    static constexpr const char* kState = "Flash";
    static constexpr int32_t kBeats = 4;
    static constexpr int32_t kPatterns = 3;

    float period = 0.6f;  // seconds per cycle of four beats
    eng::Ref<StrobeLightController> lamps;  // found on this object when created, unless set

    // The animator that plays the patterns (made when created).
    eng::Animator* animator() const;
    // Shows the lamps of `beat` (0..3) of the current pattern.
    void Beat(int32_t beat);

    void Awake() override;

private:
    eng::Ref<eng::Animator> animator_;
};

}  // namespace game
