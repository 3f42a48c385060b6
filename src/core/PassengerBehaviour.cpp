#include "core/PassengerBehaviour.h"

#include <string>

#include "core/BusElementAssistant.h"
#include "core/GameManager.h"
#include "core/NPCAnimation.h"
#include "core/PassengerWaypoint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "ui/UIManager.h"
#include "util/ObjectPool.h"

namespace game {

namespace {

constexpr int kDefaultLayer = 0;         // "Default"
constexpr int kFirstGameLayer = 8;       // below are the engine's own
constexpr int kLayerCount = 32;
constexpr float kFacingEpsilon = 1e-4f;  // metres: nearer than this there is no direction to face

// The layer of that name; one no scene named gets the first free game layer
// (or "Default" when all are taken, so the figures still work, unsorted).
int NamedLayer(const char* name) {
    if (const int layer = eng::LayerMask::NameToLayer(name); layer >= 0) return layer;
    for (int layer = kFirstGameLayer; layer < kLayerCount; ++layer)
        if (eng::LayerMask::LayerToName(layer).empty()) {
            eng::LayerMask::SetLayerName(layer, name);
            return layer;
        }
    eng::Log(std::string("passengers: every layer is named, none is left for \"") + name +
             "\"; its figures stay on \"Default\"");
    return 0;
}

void SetLayerBelow(eng::Transform& t, int layer, const eng::GameObject* skip) {
    for (int i = 0; i < t.childCount(); ++i) {
        eng::GameObject& child = t.GetChild(i)->gameObject();
        if (&child == skip) continue;
        child.layer = layer;
        SetLayerBelow(child.transform(), layer, skip);
    }
}

}  // namespace

int PassengerBehaviour::PassengerLayer() { return NamedLayer("Passenger"); }
int PassengerBehaviour::NpcLayer() { return NamedLayer("NPC"); }

// --- Lifecycle --------------------------------------------------------------

void PassengerBehaviour::Awake() {
    anim = GetComponent<NPCAnimation>();
    col = GetComponentInChildren<eng::Collider>(true);
    controller_ = GetComponent<eng::Animator>();
    hits_.reserve(kMaxRayHits);
}

// Taken from the pool (or made): dressed anew, standing, waiting.
void PassengerBehaviour::OnEnable() {
    target.reset();
    isWalk = isDrop = onBus_ = false;
    canWalk = true;
    if (renderer && !mat.empty()) renderer->SetSharedMaterial(mat[size_t(eng::Random::Range(0, int(mat.size())))]);
    PutBodyOn(kDefaultLayer);
    SwitchCollider(false);
    if (controller_) {
        controller_->speed = eng::Random::Range(kSlowestAnimation, kFastestAnimation);
        controller_->SetBool(kWalkParameter, false);
    }
}

void PassengerBehaviour::OnDisable() {
    if (listening_) UIManager::OnContinue.Remove(this, &PassengerBehaviour::RecyclePassenger);
    listening_ = false;
}

// --- Operations -------------------------------------------------------------

void PassengerBehaviour::GetOnBus() {
    if (onBus_) return;  // already aboard: a second call from its stop must not pull it off its seat
    isDrop = false;
    isWalk = true;
    if (isRandom && eng::Random::Range(0, 100) < kRefusePercent) {
        isWalk = false;
        SetWalking(false);
        return;
    }
    SwitchCollider(true);
    target = BusElementAssistant::Stair(0);
    speed = walkSpeed;
    SetWalking(true);
}

void PassengerBehaviour::SitOnBus() {
    isWalk = false;
    SetWalking(false);
    eng::GameObject* seat = BusElementAssistant::Chair();
    if (!seat) {
        eng::Log("passenger " + gameObject().name + ": no free seat on the bus; it leaves instead of sitting");
        RecyclePassenger();
        return;
    }
    eng::Transform& place = seat->transform();
    transform().SetPosition(place.position());
    if (anim) anim->Play(kSitClip);
    transform().SetForward(place.forward());
    AttachTo(place);
    SwitchCollider(false);
    PutBodyOn(PassengerLayer());
}

void PassengerBehaviour::GetOffBus() {
    target = BusElementAssistant::Stair(2);
    PutBodyOn(kDefaultLayer);
    isDrop = true;
    speed = stairSpeed;
    isWalk = canWalk = true;
    SetWalking(true);
    if (!listening_) UIManager::OnContinue.Add(this, &PassengerBehaviour::RecyclePassenger);
    listening_ = true;
}

void PassengerBehaviour::RecyclePassenger() { ObjectPool::Recycle(*this); }

// --- Every physics step: queueing behind whoever stands ahead ---------------

void PassengerBehaviour::FixedUpdate() {
    if (!isWalk || isDrop) return;
    const eng::Transform& from = rayPos ? rayPos->transform() : transform();
    const int count = eng::Physics::RaycastAll(from.position(), transform().forward(), hits_, tightRayLength, npcMask);
    bool blocked = false;
    for (int i = 0; i < count && !blocked; ++i) blocked = hits_[size_t(i)].collider != col.get();
    canWalk = !blocked;
    SetWalking(canWalk);
}

// --- Every frame: walking ---------------------------------------------------

void PassengerBehaviour::Update() {
    if (!isWalk) return;
    if (!canWalk) {
        SetWalking(false);
        return;
    }
    PassengerWaypoint* to = target.get();
    if (!to) return;  // nothing to walk to

    const eng::Vector3 goal = to->transform().position();
    const eng::Vector3 at = eng::MoveTowards(transform().position(), goal, eng::Time::deltaTime * speed);
    transform().SetPosition(at);
    const eng::Vector3 look(goal.x, at.y, goal.z);  // upright: the target at the figure's own height
    if (eng::Distance(look, at) > kFacingEpsilon) transform().LookAt(look);

    const bool mayGoOn =
        onBus_ || isDrop || (BusElementAssistant::ChairAvailable() && BusElementAssistant::DoorOpen());
    if (!mayGoOn) {
        isWalk = false;  // gives up, and waits where it stands
        SetWalking(false);
        SwitchCollider(false);
        return;
    }
    if (eng::Distance(at, goal) > kArrivedMetres) {
        if (speed == walkSpeed) SetWalking(true);  // on the boarding path the walk flag is left alone
        return;
    }
    if (isDrop)
        ArriveGettingOff(*to);
    else
        ArriveBoarding(*to);
}

void PassengerBehaviour::ArriveGettingOff(PassengerWaypoint& at) {
    if (!at.previousTarget.empty()) {
        target = at.Prev();
        return;
    }
    // The bottom of the path: on to the terminal's gathering point, and gone once there.
    SetWalking(true);
    speed = walkSpeed;
    if (&at == GameManager::terminal.get()) {
        RecyclePassenger();
        return;
    }
    target = GameManager::terminal;
}

void PassengerBehaviour::ArriveBoarding(PassengerWaypoint& at) {
    if (at.nextTargets.empty()) {  // the top of the path
        isWalk = false;
        SetWalking(false);
        SitOnBus();
        return;
    }
    if (anim) anim->Play(kClimbClip);
    target = at.NextOnPath();
    speed = stairSpeed;
    if (BusElementAssistant* bus = BusElementAssistant::_Instance.get()) AttachTo(bus->transform());
    // On the path it rides with the bus and queues no more; its feeler would only join the bus's body.
    SwitchCollider(false);
}

// --- Body, layers and riding ------------------------------------------------

void PassengerBehaviour::AttachTo(eng::Transform& parent) {
    transform().SetParent(&parent, true);
    onBus_ = true;
}

void PassengerBehaviour::SetWalking(bool walking) {
    if (controller_) controller_->SetBool(kWalkParameter, walking);
}

void PassengerBehaviour::PutBodyOn(int layer) {
    gameObject().layer = layer;
    SetLayerBelow(transform(), layer, col ? &col->gameObject() : nullptr);
}

void PassengerBehaviour::SwitchCollider(bool on) {
    if (col) col->SetEnabled(on);
}

}  // namespace game
