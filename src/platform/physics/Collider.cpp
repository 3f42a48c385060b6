#include "platform/physics/Collider.h"

#include "platform/engine/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->Remove(*this);
}

void Collider::OnEnable() {
    world_ = &Engine::Get().Service<PhysicsWorld>();
    world_->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace eng
