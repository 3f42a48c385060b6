#include "road/PoliceBehaviour.h"

#include "core/BusElementAssistant.h"
#include "core/NPCAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "traffic/Waypoint.h"

namespace game {

namespace {
constexpr float kFacingEpsilon = 1e-4f;  // metres: nearer than this there is no direction to face
}  // namespace

void PoliceBehaviour::Awake() {
    anim = GetComponent<NPCAnimation>();
    home_ = transform().localPosition();
}

void PoliceBehaviour::OnEnable() {
    transform().SetLocalPosition(home_);
    canMove = true;
    target = BusElementAssistant::Driver();
    if (anim) anim->Play(kWalkClip);
}

void PoliceBehaviour::Update() {
    if (!canMove) return;
    const Waypoint* to = target.get();
    if (!to) {
        canMove = false;  // no bus to walk to: he stands where he is
        if (anim) anim->Play(kStandClip);
        return;
    }
    const eng::Vector3 at = transform().position();
    eng::Vector3 goal = to->transform().position();
    goal.y = at.y;  // he walks on the road, whatever the window's height
    const eng::Vector3 next = eng::MoveTowards(at, goal, eng::Time::deltaTime * speed);
    transform().SetPosition(next);
    if (eng::Distance(goal, next) > kFacingEpsilon) transform().LookAt(goal);
    if (eng::Distance(next, goal) <= kArrivedMetres) {
        canMove = false;
        // At the window he turns to the driver.
        if (const BusElementAssistant* bus = BusElementAssistant::_Instance.get()) {
            eng::Vector3 driver = bus->transform().position();
            driver.y = next.y;
            if (eng::Distance(driver, next) > kFacingEpsilon) transform().LookAt(driver);
        }
        if (anim) anim->Play(kStandClip);
    }
}

}  // namespace game
