#pragma once
// A distance switch: while its object is seen by any camera it measures, at
// once and then every second, how far the main camera is; nearer than
// `threshold` it raises OnNear and switches `obj` on, otherwise (exactly at
// the threshold too) OnFar and switches it off. Unseen it does nothing.
#include "platform/engine/ActionList.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/VisibilityListener.h"

namespace eng {
class Transform;
}

namespace game {

class CheckDistance : public eng::Component, public eng::VisibilityListener {
public:
    static constexpr float kEvery = 1.0f;  // seconds between measures while seen
    static constexpr const char* kCheckCall = "Check";

    float threshold = 100.0f;  // metres
    eng::Ref<eng::GameObject> obj;
    eng::ActionList OnNear, OnFar;
    eng::Ref<eng::GameObject> cam;  // the main camera, taken at start

    void Check();

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

}  // namespace game
