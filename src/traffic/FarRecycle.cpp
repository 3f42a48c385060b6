/*
 * Polls the distance between a car and the main camera and starts or cancels the car's recycle.
 * `scheduled_` remembers whether the pending recycle was started here.
 */
#include "traffic/FarRecycle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "traffic/AIWheelDrive.h"

namespace game {

void FarRecycle::On(AIWheelDrive& car) {
    if (!car.GetComponent<FarRecycle>()) car.gameObject().AddComponent<FarRecycle>();
}

void FarRecycle::OnEnable() {
    // A pooled car comes back enabled with no claim left from its last use.
    scheduled_ = false;
    InvokeRepeating(kCheckCall, kEvery, kEvery, &FarRecycle::Check);
}

void FarRecycle::OnDisable() { CancelInvoke(kCheckCall); }

void FarRecycle::Check() {
    // Both references are looked up again at each check until found.
    if (!car_) car_ = GetComponent<AIWheelDrive>();
    if (!cam_) cam_ = eng::GameObject::FindWithTag("MainCamera");
    AIWheelDrive* car = car_.get();
    if (!car || !cam_) return;
    const bool far = eng::Distance(transform().position(), cam_->transform().position()) > farDistance;
    if (far && !car->recycling) {
        car->StartRecycle(grace);
        scheduled_ = true;
    } else if (!far && scheduled_) {
        // The claim is dropped even if the recycle is no longer pending.
        if (car->recycling) car->CancelRecycle();
        scheduled_ = false;
    }
}

}  // namespace game
