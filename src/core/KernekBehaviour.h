#pragma once
// The conductor (kernek): a figure on the bus who steps down by the door when
// it opens and climbs back when it closes, along a short path of his own:
// down from `stairWaypoint` by its previous points, up from `doorWaypoint` by
// its next points. He plays animation 1 on the way, 3 standing at the bottom
// and 4 back at the top.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class NPCAnimation;
class PassengerWaypoint;

class KernekBehaviour : public eng::Component {
public:
    static constexpr float kArrivedMetres = 0.1f;
    static constexpr int32_t kWalkClip = 1, kDownClip = 3, kUpClip = 4;

    eng::Ref<NPCAnimation> anim;                  // found on this object when created
    eng::Ref<PassengerWaypoint> stairWaypoint;    // where he starts stepping down
    eng::Ref<PassengerWaypoint> doorWaypoint;     // where he starts climbing back
    eng::Ref<PassengerWaypoint> targetWaypoint;   // where he walks now
    float speed = 2.0f;                           // m/s
    bool canMove = false;
    bool isDown = false;

    // Called when the bus's door opens.
    void SetKernekTurun();
    // Called when the bus's door closes.
    void SetKernekNaik();
    void StopMoving();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Arrive(PassengerWaypoint& at);
};

}  // namespace game
