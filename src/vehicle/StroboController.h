#pragma once
// Chooses the strobe lights' pattern and colour: every strobe animation gets
// the chosen variation in its int "intVariation", and the lamps' material
// takes that variation's colour. Switched by the bus controls and the garage.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace eng {
class Animator;
class Material;
}  // namespace eng

namespace game {

class StroboController : public eng::Component {
public:
    static constexpr const char* kVariation = "intVariation";

    std::vector<eng::Ref<eng::Animator>> stroboAnim;
    std::shared_ptr<eng::Material> strobeListMat;
    std::vector<eng::Color> strobeListColor;

    // A negative id (no strobe fitted) changes nothing.
    void SetVariation(int32_t id);
};

}  // namespace game
