#pragma once
// The animation player of every walking figure (passengers, the conductor,
// the police officer, the cheering crowds): plays a state chosen by its index
// in the figure's own list of state names. Passengers use 2 on the bus steps
// and 3 when seated.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class Animator;
}

namespace game {

class NPCAnimation : public eng::Component {
public:
    std::vector<std::string> clipName;  // animation state names, by index; scene-set
    int32_t defaultClip = 0;            // played when the figure is enabled
    eng::Ref<eng::Animator> anim;       // found on this object when created

    // An index outside `clipName` is logged and ignored.
    void Play(int32_t index);
    // Blends into the state over `duration` seconds.
    void CrossFade(int32_t index, float duration);

    void Awake() override;
    void OnEnable() override;

private:
    const std::string* Clip(int32_t index) const;
};

}  // namespace game
