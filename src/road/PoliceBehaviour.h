#pragma once
// The police officer of a ticket: shown with the ticket scene beside the
// stopped bus, he walks (animation 1) from his place in that scene to the
// bus's driver's window and stands there (animation 0).
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace game {

class NPCAnimation;
class Waypoint;

class PoliceBehaviour : public eng::Component {
public:
    static constexpr float kArrivedMetres = 0.1f;
    static constexpr int32_t kStandClip = 0, kWalkClip = 1;

    eng::Ref<NPCAnimation> anim;  // found on this object when created
    eng::Ref<Waypoint> target;    // the driver's window, taken from the bus when shown
    float speed = 2.0f;           // m/s
    bool canMove = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // Where he starts each walk, in his parent's frame: a second ticket starts as the first did.
    eng::Vector3 home_{0.0f};
};

}  // namespace game
