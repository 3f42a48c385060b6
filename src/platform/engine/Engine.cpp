#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace eng {

// --- ComponentList ----------------------------------------------------------

void ComponentList::Add(Component& c) {
    if (c.slots_[slot_] >= 0) return;
    c.slots_[slot_] = static_cast<int32_t>(items_.size());
    items_.push_back(&c);
}

void ComponentList::Remove(Component& c) {
    int32_t i = c.slots_[slot_];
    if (i < 0) return;
    items_[static_cast<size_t>(i)] = nullptr;
    c.slots_[slot_] = -1;
    ++holes_;
}

void ComponentList::Compact() {
    if (holes_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < items_.size(); ++r) {
        if (!items_[r]) continue;
        items_[w] = items_[r];
        items_[w]->slots_[slot_] = static_cast<int32_t>(w);
        ++w;
    }
    items_.resize(w);
    holes_ = 0;
}

// --- Engine -----------------------------------------------------------------


Engine::Engine() {
    if (current_) Log("a second engine was made while one exists; the newest one runs");
    current_ = this;
    Time::Reset();
    Input::Reset();
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
    kept_ = scenes_.back().get();
    kept_->keepAcrossLoads_ = true;
    kept_->loaded_ = true;
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    active_ = scenes_.back().get();
    active_->loaded_ = true;
}

Engine::~Engine() {
    jobs_.clear();
    for (int i = static_cast<int>(scenes_.size()) - 1; i >= 0; --i) {
        for (GameObject* root : scenes_[static_cast<size_t>(i)]->GetRootGameObjects()) DestroyNow(*root);
    }
    scenes_.clear();
    subsystems_.clear();
    while (!services_.empty()) services_.pop_back();
    if (current_ == this) current_ = nullptr;
}

void Engine::AddSubsystem(Subsystem& s) {
    if (std::find(subsystems_.begin(), subsystems_.end(), &s) == subsystems_.end()) subsystems_.push_back(&s);
}

void Engine::RemoveSubsystem(Subsystem& s) {
    subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), &s), subsystems_.end());
}

int Engine::Advance(double seconds, float frameRate) {
    const float dt = 1.0f / frameRate;
    int frames = static_cast<int>(std::llround(seconds * frameRate));
    for (int i = 0; i < frames && !quitRequested_; ++i) Frame(dt);
    return frames;
}

void Engine::Frame(float realDelta) {
    realDelta = std::max(0.0f, realDelta);
    Time::unscaledDeltaTime = realDelta;
    Time::realtimeAsDouble += realDelta;
    Time::realtimeSinceStartup = static_cast<float>(Time::realtimeAsDouble);
    Time::unscaledTime = Time::realtimeSinceStartup;
    const float dt = std::min(realDelta, Time::maximumDeltaTime) * std::max(0.0f, Time::timeScale);
    Time::deltaTime = dt;
    Time::timeAsDouble += dt;
    Time::time = static_cast<float>(Time::timeAsDouble);
    ++Time::frameCount;

    fixedAccumulator_ += dt;
    RunFixedSteps();
    Input::NewFrame();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->Input();
    RunStarts();
    for (size_t i = 0; i < updates_.size(); ++i)
        if (Component* c = updates_[i]) c->Update();
    scheduler_.RunDue();
    for (size_t i = 0; i < lateUpdates_.size(); ++i)
        if (Component* c = lateUpdates_[i]) c->LateUpdate();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->Render();
    scheduler_.RunEndOfFrame();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->EndOfFrame();
    FinishFrame();
}

void Engine::RunFixedSteps() {
    const float frameDelta = Time::deltaTime;
    const double step = Time::fixedDeltaTime;
    while (step > 0.0 && fixedAccumulator_ >= step - 1e-9) {
        fixedAccumulator_ -= step;
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        for (size_t i = 0; i < fixedUpdates_.size(); ++i)
            if (Component* c = fixedUpdates_[i]) c->FixedUpdate();
        for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->PhysicsStep(Time::fixedDeltaTime);
        Time::inFixedTimeStep = false;
    }
    Time::deltaTime = frameDelta;
}

void Engine::RunStarts() {
    for (size_t i = 0; i < starts_.size(); ++i) {
        Component* c = starts_[i];
        if (!c) continue;
        starts_.Remove(*c);
        c->started_ = true;
        c->Start();
        if (c->registered_ && !c->destroyed_) {
            if (c->hooks_ & Component::kUpdate) updates_.Add(*c);
            if (c->hooks_ & Component::kLateUpdate) lateUpdates_.Add(*c);
            if (c->hooks_ & Component::kFixedUpdate) fixedUpdates_.Add(*c);
        }
    }
}

bool Engine::ComponentLive(const Component& c) const {
    return !c.destroyed_ && c.owner_->activeInHierarchy() && !c.owner_->scene_->building_;
}

void Engine::ActivateComponent(Component& c) {
    if (!ComponentLive(c)) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (!ComponentLive(c)) return;
    }
    if (!c.enabled_ || c.registered_) return;
    c.registered_ = true;
    if (!c.started_) {
        starts_.Add(c);
    } else {
        if (c.hooks_ & Component::kUpdate) updates_.Add(c);
        if (c.hooks_ & Component::kLateUpdate) lateUpdates_.Add(c);
        if (c.hooks_ & Component::kFixedUpdate) fixedUpdates_.Add(c);
    }
    c.OnEnable();
}

void Engine::DeactivateComponent(Component& c, bool objectGoingInactive) {
    if (c.registered_) {
        c.registered_ = false;
        starts_.Remove(c);
        updates_.Remove(c);
        lateUpdates_.Remove(c);
        fixedUpdates_.Remove(c);
        c.OnDisable();
    }
    if (objectGoingInactive) scheduler_.StopAll(&c);
}

Scene& Engine::SceneForNewObject() {
    if (building_) return *building_;
    if (!active_) {
        scenes_.push_back(std::make_unique<Scene>("Untitled"));
        active_ = scenes_.back().get();
        active_->loaded_ = true;
    }
    return *active_;
}

void Engine::RequestDestroy(GameObject& o, float delay) {
    if (delay > 0.0f) {
        scheduler_.Invoke(nullptr, "", delay, -1.0, [ref = Ref<GameObject>(o), this] {
            if (ref) RequestDestroy(*ref, 0.0f);
        });
        return;
    }
    if (o.destroyRequested_) return;
    o.destroyRequested_ = true;
    pendingObjects_.emplace_back(o);
}

void Engine::RequestDestroy(Component& c) {
    if (c.destroyed_) return;
    pendingComponents_.emplace_back(c);
}

void Engine::DestroyNow(GameObject& o) {
    if (o.activeInHierarchy_) {
        o.activeSelf_ = false;
        o.RefreshActive();
    }
    while (o.transform_.childCount() > 0) DestroyNow(o.transform_.GetChild(0)->gameObject());
    for (auto& c : o.components_) {
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        if (c->awoken_) c->OnDestroy();
        scheduler_.StopAll(c.get());
        scheduler_.CancelAllInvokes(c.get());
    }
    if (Transform* p = o.transform_.parent()) p->DetachChild(&o.transform_);
    o.transform_.parent_ = nullptr;
    std::unique_ptr<GameObject> owned = o.scene_->Take(o);
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    DeactivateComponent(c, true);
    c.destroyed_ = true;
    if (c.awoken_) c.OnDestroy();
    scheduler_.StopAll(&c);
    scheduler_.CancelAllInvokes(&c);
    auto& list = c.owner_->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }), list.end());
}

void Engine::FinishFrame() {
    for (size_t i = 0; i < pendingComponents_.size(); ++i)
        if (Component* c = pendingComponents_[i].get()) DestroyComponentNow(*c);
    pendingComponents_.clear();
    for (size_t i = 0; i < pendingObjects_.size(); ++i)
        if (GameObject* o = pendingObjects_[i].get()) DestroyNow(*o);
    pendingObjects_.clear();
    ProcessSceneJobs();
    starts_.Compact();
    updates_.Compact();
    lateUpdates_.Compact();
    fixedUpdates_.Compact();
    for (auto& s : scenes_) s->Compact();
}

void Engine::ActivateScene(Scene& s) {
    s.building_ = false;
    s.loaded_ = true;
    for (size_t i = 0; i < s.objects_.size(); ++i) {
        GameObject* o = s.objects_[i].get();
        if (!o || !o->activeInHierarchy_) continue;
        for (size_t j = 0; j < o->components_.size(); ++j) ActivateComponent(*o->components_[j]);
    }
}

void Engine::UnloadScene(Scene& s) {
    for (GameObject* root : s.GetRootGameObjects()) {
        Ref<GameObject> r(root);
        if (r) DestroyNow(*r);
    }
    s.loaded_ = false;
    SceneManager::sceneUnloaded.Invoke(s);
    if (active_ == &s) active_ = nullptr;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == &s; });
    if (it != scenes_.end()) scenes_.erase(it);
    if (!active_)
        for (auto& p : scenes_)
            if (p.get() != kept_ && p->loaded_) {
                active_ = p.get();
                break;
            }
}

void Engine::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    ForEachComponent(false, [](Component& c) { c.OnApplicationQuit(); });
}

void Engine::SetApplicationPaused(bool paused) {
    ForEachComponent(false, [&](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SetApplicationFocus(bool focused) {
    ForEachComponent(false, [&](Component& c) { c.OnApplicationFocus(focused); });
}

}  // namespace eng
