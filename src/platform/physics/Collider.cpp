#include "platform/physics/Collider.h"

#include "platform/engine/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

Collider::Collider() = default;

// Freed while still in the world (the engine disables it first): no callbacks
// can be given a half-gone collider, so its pairs end without a word.
Collider::~Collider() {
    if (world_) world_->Forget(*this);
}

void Collider::OnEnable() {
    world_ = &Engine::Get().Service<PhysicsWorld>();
    world_->Add(*this);
}

// Leaving the world ends its trigger pairs: both sides hear the exits here,
// while this collider and its object still exist.
void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

// Destroyed without being disabled first: the same farewell, before it is freed.
void Collider::OnDestroy() {
    if (world_) world_->Remove(*this);
}

}  // namespace eng
