/*
 * Moves components through their stages and runs their callbacks. Activate wakes a component and
 * queues it for Start, RunStarts makes it Running and adds it to the per-frame lists its hooks ask
 * for, and the other Run methods walk those lists. Deactivate and End take it out again. Stages
 * change before the matching callback runs, so a callback that switches its own component on or
 * off meets a consistent state.
 */
#include "platform/engine/Lifecycle.h"

#include "platform/engine/CreatorScope.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"

namespace eng {

bool Lifecycle::Live(const Component& c) {
    const GameObject& o = *c.owner_;
    return c.stage_ != ComponentStage::Destroying && !c.ending() && o.activeInHierarchy() && !o.awaitingActivation_;
}

void Lifecycle::Activate(Component& c) {
    if (!Live(c)) return;
    if (c.stage_ == ComponentStage::Created) {
        c.stage_ = ComponentStage::Awake;
        CreatorScope scope(&c);
        c.Awake();
        if (!Live(c)) return;  // Awake deactivated or destroyed its object
    }
    // A disabled component still gets Awake but stops here; enabling it later brings it back
    // through SetEnabled.
    if (!c.enabled_) return;
    if (c.stage_ == ComponentStage::Awake) {
        c.stage_ = ComponentStage::StartPending;
        starts_.Add(c);
    } else if (c.stage_ == ComponentStage::Stopped) {
        c.stage_ = ComponentStage::Running;
        AddPerFrameCalls(c);
    } else {
        // Also reached when Awake itself switched the component off and on, so OnEnable is not
        // called twice.
        return;  // already active and enabled
    }
    CreatorScope scope(&c);
    c.OnEnable();
}

void Lifecycle::Deactivate(Component& c, bool objectGoingInactive) {
    const bool wasActive = c.stage_ == ComponentStage::StartPending || c.stage_ == ComponentStage::Running;
    if (wasActive) {
        // Stopped records that Start has already run. A component disabled while still waiting
        // goes back to Awake instead, so enabling it queues its Start again.
        c.stage_ = c.stage_ == ComponentStage::Running ? ComponentStage::Stopped : ComponentStage::Awake;
        RemoveFromAllLists(c);
        CreatorScope scope(&c);
        c.OnDisable();
    }
    // Outside the branch above, because a disabled component can still have routines; after
    // OnDisable, so routines started there end too.
    if (objectGoingInactive) scheduler_.StopAll(&c);
}

void Lifecycle::SetEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    c.enabled_ = on;
    if (on)
        Activate(c);
    else
        Deactivate(c, false);
}

void Lifecycle::End(Component& c) {
    if (c.stage_ == ComponentStage::Destroying) return;
    Deactivate(c, true);
    // Read before the stage is overwritten: a component still in Created never had Awake, so it
    // gets no OnDestroy.
    const bool woke = c.stage_ != ComponentStage::Created;
    c.stage_ = ComponentStage::Destroying;
    RemoveFromAllLists(c);
    if (woke) {
        CreatorScope scope(&c);
        c.OnDestroy();
    }
    // Repeated after OnDestroy to catch routines it may have started.
    scheduler_.StopAll(&c);
    scheduler_.CancelAllInvokes(&c);
}

void Lifecycle::AddPerFrameCalls(Component& c) {
    if (c.hooks_ & Component::kUpdate) updates_.Add(c);
    if (c.hooks_ & Component::kLateUpdate) lateUpdates_.Add(c);
    if (c.hooks_ & Component::kFixedUpdate) fixedUpdates_.Add(c);
}

void Lifecycle::RemoveFromAllLists(Component& c) {
    starts_.Remove(c);
    updates_.Remove(c);
    lateUpdates_.Remove(c);
    fixedUpdates_.Remove(c);
}

void Lifecycle::RunStarts() {
    // Index loop: a Start may add components as we go.
    for (size_t i = 0; i < starts_.size(); ++i) {
        Component* c = starts_[i];
        if (!c) continue;
        // A scene still waking over several frames starts all at once, after every
        // Awake of it has run, so a Start may count on the rest of its scene.
        if (c->owner_->scene().activating_) continue;
        starts_.Remove(*c);
        c->stage_ = ComponentStage::Running;
        {
            CreatorScope scope(c);
            c->Start();
        }
        // Start may have disabled or destroyed its own component, which must then stay out of the
        // per-frame lists.
        if (c->stage_ == ComponentStage::Running) AddPerFrameCalls(*c);
    }
}

void Lifecycle::RunUpdates() {
    // The size is read on each pass and removed entries read as null, so an Update may add or
    // remove components during the walk.
    for (size_t i = 0; i < updates_.size(); ++i)
        if (Component* c = updates_[i]) {
            CreatorScope scope(c);
            c->Update();
        }
}

void Lifecycle::RunLateUpdates() {
    for (size_t i = 0; i < lateUpdates_.size(); ++i)
        if (Component* c = lateUpdates_[i]) {
            CreatorScope scope(c);
            c->LateUpdate();
        }
}

void Lifecycle::RunFixedUpdates() {
    for (size_t i = 0; i < fixedUpdates_.size(); ++i)
        if (Component* c = fixedUpdates_[i]) {
            CreatorScope scope(c);
            c->FixedUpdate();
        }
}

void Lifecycle::Compact() {
    starts_.Compact();
    updates_.Compact();
    lateUpdates_.Compact();
    fixedUpdates_.Compact();
}

}  // namespace eng
