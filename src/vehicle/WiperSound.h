#pragma once
// The wiper blade's swish, called by the wiper animation's frames at each end
// of its sweep. Heard only from the driver's seat: outside, the engine and the
// street cover it.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class CarCamera;
}

namespace game {

class WiperSound : public eng::Component {
public:
    eng::Ref<eng::CarCamera> cam;  // the vehicle camera; the player bus's when unset

    void WiperUp();
    void WiperDown();

private:
    bool InCabin() const;
};

}  // namespace game
