#pragma once
// A passenger: a walking figure that waits at a bus stop, walks to the bus
// when the door opens there, climbs the boarding path, sits on a free seat and
// rides attached to it, then at a terminal climbs down, walks to the
// terminal's gathering point and goes back to the pool.
//
//   waiting -> walking to the bus -> on the boarding path (attached to the bus)
//   -> seated (attached to a seat) -> getting off -> walking away -> pooled
//
// A passenger walking to the bus gives up when the door closes or the seats
// run out before it reaches the path; once on the path it goes on regardless.
// One that reaches the top and finds no seat after all (several were admitted
// while one seat was free, or a resumed drive brought more than a changed body
// seats) leaves the scene: it goes back to the pool rather than standing
// half-seated in the aisle.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/IntereriorChair.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace eng {
class Animator;
class Collider;
class Material;
class MeshRenderer;
class Transform;
}  // namespace eng

namespace game {

class NPCAnimation;
class PassengerWaypoint;

class PassengerBehaviour : public eng::Component, public IPassenger {
public:
    static constexpr float kArrivedMetres = 0.1f;     // close enough to a path point to take the next
    static constexpr int32_t kRefusePercent = 30;     // how often a hesitant passenger stays behind
    static constexpr int32_t kClimbClip = 2, kSitClip = 3;  // animation indices on the steps and seated
    static constexpr float kSlowestAnimation = 0.8f, kFastestAnimation = 1.0f;  // playback speeds drawn per figure
    static constexpr const char* kWalkParameter = "boolWalk";
    static constexpr size_t kMaxRayHits = 8;  // figures a look-ahead ray can meet at once

    eng::Ref<PassengerWaypoint> target;  // where the figure walks now
    eng::Ref<NPCAnimation> anim;         // found on the figure when created
    eng::Ref<eng::Collider> col;         // found on the figure when created; on only while walking to the bus
    bool isRandom = false;               // hesitant: may refuse to board
    bool isWalk = false;
    bool canWalk = true;                 // nothing ahead (every physics step while walking to the bus)
    bool isDrop = false;                 // getting off
    float walkSpeed = 1.3f;              // m/s on the ground
    float stairSpeed = 0.7f;             // m/s on the boarding path
    float speed = 0.0f;
    eng::Ref<eng::MeshRenderer> renderer;                  // the body that wears the clothing
    std::vector<std::shared_ptr<eng::Material>> mat;       // the clothing it may wear, drawn when enabled
    eng::Ref<eng::GameObject> rayPos;                      // where the look-ahead ray starts
    float tightRayLength = 0.8f;                           // metres
    uint32_t npcMask = 0;                                  // layers the ray meets

    // Layers: a seated passenger's body is on "Passenger", every other on
    // "Default"; the figures' own look-ahead colliders are on "NPC". Named on first use.
    static int PassengerLayer();
    static int NpcLayer();

    // Called by the bus stop when the door opens there: walk to the bus, or refuse.
    void GetOnBus();
    // At the top of the boarding path, and by a resumed drive: take a seat and sit.
    void SitOnBus();
    // Called by the bus at a terminal.
    void GetOffBus() override;
    // Back to the pool; called when the trip result is closed.
    void RecyclePassenger();

    // On the boarding path or seated: it rides with the bus.
    bool onBus() const { return onBus_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void SetWalking(bool walking);
    void PutBodyOn(int layer);
    void SwitchCollider(bool on);
    void ArriveGettingOff(PassengerWaypoint& at);
    void ArriveBoarding(PassengerWaypoint& at);
    void AttachTo(eng::Transform& parent);

    eng::Ref<eng::Animator> controller_;
    std::vector<eng::RaycastHit> hits_;
    bool onBus_ = false;
    bool listening_ = false;  // subscribed to the driving screen's continue
};

}  // namespace game
