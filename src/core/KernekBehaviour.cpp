/*
 * Walks the conductor along his path as the bus door opens and closes. The door events, heard only
 * while he is enabled, set the direction, the first point and the walking clip. Update then steps
 * him towards that point each frame, and Arrive picks the next one or ends the walk with a
 * standing clip.
 */
#include "core/KernekBehaviour.h"

#include "core/BusElementAssistant.h"
#include "core/NPCAnimation.h"
#include "core/PassengerWaypoint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace game {

namespace {
constexpr float kFacingEpsilon = 1e-4f;  // metres: nearer than this there is no direction to face
}  // namespace

void KernekBehaviour::Awake() { anim = GetComponent<NPCAnimation>(); }

void KernekBehaviour::OnEnable() {
    BusElementAssistant::OnBusDoorOpen.Add(this, &KernekBehaviour::SetKernekTurun);
    BusElementAssistant::OnBusDoorClose.Add(this, &KernekBehaviour::SetKernekNaik);
}

void KernekBehaviour::OnDisable() {
    BusElementAssistant::OnBusDoorOpen.Remove(this, &KernekBehaviour::SetKernekTurun);
    BusElementAssistant::OnBusDoorClose.Remove(this, &KernekBehaviour::SetKernekNaik);
}

void KernekBehaviour::SetKernekTurun() {
    canMove = isDown = true;
    targetWaypoint = stairWaypoint;
    if (anim) anim->Play(kWalkClip);
}

void KernekBehaviour::SetKernekNaik() {
    canMove = true;
    isDown = false;
    // A door closing while he is still stepping down sends him straight here from wherever he is.
    targetWaypoint = doorWaypoint;
    if (anim) anim->Play(kWalkClip);
}

void KernekBehaviour::StopMoving() { canMove = false; }

void KernekBehaviour::Update() {
    if (!canMove) return;
    PassengerWaypoint* to = targetWaypoint.get();
    if (!to) {
        StopMoving();  // his path is gone: he stands where he is
        return;
    }
    // Read again every frame, so he keeps heading for a point that moves.
    const eng::Vector3 goal = to->transform().position();
    const eng::Vector3 at = eng::MoveTowards(transform().position(), goal, eng::Time::deltaTime * speed);
    transform().SetPosition(at);
    // The goal at his own height, so he turns without tilting; directly above or below it he keeps
    // his facing.
    const eng::Vector3 look(goal.x, at.y, goal.z);
    if (eng::Distance(look, at) > kFacingEpsilon) transform().LookAt(look);
    if (eng::Distance(at, goal) <= kArrivedMetres) Arrive(*to);
}

void KernekBehaviour::Arrive(PassengerWaypoint& at) {
    // Null ends the walk, and `isDown` then still tells which end he reached.
    PassengerWaypoint* next = isDown ? at.Prev() : at.NextOnPath();
    if (next) {
        targetWaypoint = next;
        return;
    }
    StopMoving();
    if (anim) anim->Play(isDown ? kDownClip : kUpClip);
}

}  // namespace game
