/*
 * Runs a repeating distance check only between the visible and invisible callbacks, against a
 * camera looked up once in Start.
 */
#include "traffic/CheckDistance.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace game {

namespace {
constexpr const char* kMainCameraTag = "MainCamera";
}

void CheckDistance::Start() { cam = eng::GameObject::FindWithTag(kMainCameraTag); }

void CheckDistance::OnBecameVisible() {
    // Drops a repeat still pending, so a second visible call cannot stack two.
    CancelInvoke(kCheckCall);
    Check();
    InvokeRepeating(kCheckCall, kEvery, kEvery, &CheckDistance::Check);
}

void CheckDistance::OnBecameInvisible() { CancelInvoke(kCheckCall); }

void CheckDistance::Check() {
    // Without a camera neither event is raised and `obj` keeps its state.
    if (!cam) return;
    const bool near = eng::Distance(transform().position(), cam->transform().position()) < threshold;
    (near ? OnNear : OnFar).Invoke();
    if (obj) obj->SetActive(near);
}

}  // namespace game
