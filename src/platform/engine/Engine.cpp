/*
 * Owns the scenes and drives each frame: clocks, fixed steps, input, starts, updates, due delayed
 * calls, late updates, rendering, and then the end-of-frame work. Destroy requests made along the
 * way are only queued; FinishFrame carries them out, then runs the loader, frees memory from
 * unloaded scenes and closes the gaps in the lists. Teardown, here and in unloading, goes in
 * rounds because OnDestroy may create or destroy more objects.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/engine/CreatorScope.h"
#include "platform/engine/EngineInternals.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Teardown.h"
#include "platform/engine/Time.h"

namespace eng {

namespace {
// Accumulated time within this much of a whole step still runs the step
// (float frame times never add up to an exact multiple of 0.02 s).
constexpr double kFixedStepTolerance = 1e-9;
// Destruction that keeps causing more destruction (an OnDestroy that destroys,
// an object made in OnDestroy of an unloading scene) is followed this many
// rounds within one frame; what is left waits for the next frame.
constexpr int kMaxTeardownRounds = 16;
// A streamed unload's memory is freed within what the loads left of the frame's
// budget, but at least this many objects a frame, so it always drains.
constexpr size_t kMinFreesPerFrame = 256;
}  // namespace

Engine::Engine() {
    if (current_) Log("a second engine was made while one exists; the newest one runs");
    current_ = this;
    Time::Reset();
    Input::Reset();
    // This scene is made first, so it sits at the front of the list and the destructor, walking
    // backwards, reaches it last.
    kept_ = &AddScene("DontDestroyOnLoad", Scene::kNoBuildIndex);
    kept_->keepAcrossLoads_ = true;
    kept_->loaded_ = true;
    active_ = &AddScene("Untitled", Scene::kNoBuildIndex);
    active_->loaded_ = true;
}

Engine::~Engine() {
    loader_.Clear();
    graveyard_.FreeAll();
    for (int round = 0; round < kMaxTeardownRounds; ++round) {
        // The list is gathered anew each round, since the callbacks of the last round may have
        // left new objects in any scene.
        std::vector<Scene*> all;
        for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it)
            if ((*it)->objectCount() > 0) all.push_back(it->get());
        if (all.empty()) break;
        Teardown teardown(lifecycle_);
        for (Scene* s : all)
            for (GameObject* root : s->GetRootGameObjects()) teardown.AddObject(*root);
        teardown.Run();
    }
    graveyard_.FreeAll();
    // Scenes are freed while the services still exist. The services then go one at a time from the
    // back, so their order is fixed.
    scenes_.clear();
    subsystems_.clear();
    while (!services_.empty()) services_.pop_back();
    // A newer engine may have taken over; destroying the older one must not unset it.
    if (current_ == this) current_ = nullptr;
}

Scene& Engine::AddScene(std::string name, int buildIndex) {
    // Each scene has its own allocation, so references and pointers to it survive the list
    // growing.
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    return *scenes_.back();
}

void Engine::AddSubsystem(Subsystem& s) {
    // A subsystem added twice is kept once, so it gets each call once per frame. Only its address
    // is stored; it must be removed before it dies.
    if (std::find(subsystems_.begin(), subsystems_.end(), &s) == subsystems_.end()) subsystems_.push_back(&s);
}

void Engine::RemoveSubsystem(Subsystem& s) {
    subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), &s), subsystems_.end());
}

int Engine::Advance(double seconds, float frameRate) {
    const float dt = 1.0f / frameRate;
    // Rounds to the nearest whole frame: 0.99 seconds at 60 frames a second is 59.4, so 59 frames
    // run. The frame rate must be above zero.
    int frames = static_cast<int>(std::llround(seconds * frameRate));
    for (int i = 0; i < frames && !quitRequested_; ++i) Frame(dt);
    return frames;
}

void Engine::Frame(float realDelta) {
    realDelta = std::max(0.0f, realDelta);
    Time::unscaledDeltaTime = realDelta;
    // Time is summed in double and then copied to float, because adding small steps to a large
    // float would lose them.
    Time::realtimeAsDouble += realDelta;
    Time::realtimeSinceStartup = static_cast<float>(Time::realtimeAsDouble);
    Time::unscaledTime = Time::realtimeSinceStartup;
    // The cap comes before the scale. With a maximum of 0.1 and a scale of 2, a frame that took
    // 0.5 seconds advances game time by 0.2, while the unscaled times above take the full 0.5. A
    // negative scale counts as 0.
    const float dt = std::min(realDelta, Time::maximumDeltaTime) * std::max(0.0f, Time::timeScale);
    Time::deltaTime = dt;
    Time::timeAsDouble += dt;
    Time::time = static_cast<float>(Time::timeAsDouble);
    ++Time::frameCount;

    fixedAccumulator_ += dt;
    RunFixedSteps();
    Input::NewFrame();
    // Subsystems are walked by index because a callback may add one, which would invalidate
    // iterators.
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->Input();
    // Starts run before updates, so a component waiting for Start gets it ahead of its first
    // Update.
    lifecycle_.RunStarts();
    lifecycle_.RunUpdates();
    scheduler_.RunDue();
    lifecycle_.RunLateUpdates();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->Render();
    scheduler_.RunEndOfFrame();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->EndOfFrame();
    FinishFrame();
}

// Runs as many whole steps as the gathered time allows and carries the rest over: with a step of
// 0.02 and 0.05 gathered, two steps run and about 0.01 stays. During a step deltaTime holds the
// fixed step, and the frame's own value is put back at the end.
void Engine::RunFixedSteps() {
    const float frameDelta = Time::deltaTime;
    const double step = Time::fixedDeltaTime;
    // A step of zero would never use up the time, so it runs nothing. The tolerance can leave the
    // remainder slightly below zero; the next frame makes up for it.
    while (step > 0.0 && fixedAccumulator_ >= step - kFixedStepTolerance) {
        fixedAccumulator_ -= step;
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        lifecycle_.RunFixedUpdates();
        for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->PhysicsStep(Time::fixedDeltaTime);
        Time::inFixedTimeStep = false;
    }
    Time::deltaTime = frameDelta;
}

Scene& Engine::SceneForNewObject() {
    // The running component's scene wins over a scene being built, and that one over the active
    // scene.
    if (const Component* creator = CreatorScope::current()) return creator->gameObject().scene();
    if (building_) return *building_;
    // Unloading can leave no active scene, so one is made on demand.
    if (!active_) {
        active_ = &AddScene("Untitled", Scene::kNoBuildIndex);
        active_->loaded_ = true;
    }
    return *active_;
}

void Engine::RequestDestroy(GameObject& o, float delay) {
    if (delay > 0.0f) {
        // The scheduled call has no owner and holds a Ref, which is tested when the delay ends: if
        // the object is gone by then, nothing happens.
        scheduler_.Invoke(nullptr, "", delay, -1.0, [ref = Ref<GameObject>(o), this] {
            if (ref) RequestDestroy(*ref, 0.0f);
        });
        return;
    }
    // A repeated request is dropped here. A delayed request does not set the flag, so the object
    // can still be destroyed sooner.
    if (o.destroyRequested_) return;
    o.destroyRequested_ = true;
    pendingObjects_.emplace_back(o);
}

void Engine::RequestDestroy(Component& c) {
    if (c.destroyed()) return;
    pendingComponents_.emplace_back(c);
}

void Engine::DestroyPending() {
    for (int round = 0; round < kMaxTeardownRounds; ++round) {
        if (pendingObjects_.empty() && pendingComponents_.empty()) return;
        Teardown teardown(lifecycle_);
        // The target may have been destroyed since it was queued, so both tests are made again.
        for (const auto& c : pendingComponents_)
            if (c && !c->destroyed()) teardown.AddComponent(*c);
        for (const auto& o : pendingObjects_)
            if (o) teardown.AddObject(*o);
        // The queues are emptied before Run, because OnDestroy may add requests to them; clearing
        // afterwards would lose those.
        pendingComponents_.clear();
        pendingObjects_.clear();
        teardown.Run();
    }
}

void Engine::UnloadScenes(const std::vector<Scene*>& scenes, bool freeLater) {
    if (scenes.empty()) return;
    for (Scene* s : scenes) loader_.Forget(*s);
    // Rounds: an OnDestroy may make objects in the scene it is leaving.
    for (int round = 0; round < kMaxTeardownRounds; ++round) {
        Teardown teardown(lifecycle_);
        for (Scene* s : scenes)
            for (GameObject* root : s->GetRootGameObjects()) teardown.AddObject(*root);
        if (teardown.empty()) break;
        // With freeLater the graveyard takes the objects, and FinishFrame frees them in portions
        // over later frames.
        teardown.Run(freeLater ? &graveyard_ : nullptr);
    }
    for (Scene* s : scenes) {
        s->loaded_ = false;
        if (s->objectCount() > 0)
            Log("scene " + s->name() + " unloaded while its objects kept making objects; " +
                std::to_string(s->objectCount()) + " of them are freed without OnDestroy");
        // Listeners get the scene while it still exists. Erasing it below frees it, so it must not
        // be used after that.
        SceneManager::sceneUnloaded.Invoke(*s);
        if (active_ == s) active_ = nullptr;
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == s; });
        if (it != scenes_.end()) scenes_.erase(it);
    }
    // Takes the first loaded scene other than the kept one. If there is none, active_ stays null
    // until SceneForNewObject makes a scene.
    if (!active_)
        for (auto& p : scenes_)
            if (p.get() != kept_ && p->loaded_) {
                active_ = p.get();
                break;
            }
}

void Engine::FinishFrame() {
    DestroyPending();
    // What the loads did not use of their time goes to freeing. With 0.002 seconds left, freeing
    // goes on past the minimum until 2 ms have passed; with none left, the condition is false at
    // once and only the minimum applies.
    const double loadSecondsLeft = loader_.Run();
    if (!graveyard_.empty()) {
        const Clock::SteadyPoint began = Clock::SteadyNow();
        graveyard_.Free(kMinFreesPerFrame, [&] {
            return std::chrono::duration<double>(Clock::SteadyNow() - began).count() < loadSecondsLeft;
        });
    }
    // Gaps are closed last, when this frame's walks are over and destruction has made its holes.
    lifecycle_.Compact();
    for (auto& s : scenes_) s->Compact();
}

void Engine::Quit() {
    if (quitRequested_) return;
    // Set before the callbacks, so an OnApplicationQuit that calls Quit again returns at once and
    // each component is told once.
    quitRequested_ = true;
    ForEachComponent(false, [](Component& c) {
        CreatorScope scope(&c);
        c.OnApplicationQuit();
    });
}

void Engine::SetApplicationPaused(bool paused) {
    // The value is not compared with the last one, so repeating a call tells the components again.
    ForEachComponent(false, [&](Component& c) {
        CreatorScope scope(&c);
        c.OnApplicationPause(paused);
    });
}

void Engine::SetApplicationFocus(bool focused) {
    ForEachComponent(false, [&](Component& c) {
        CreatorScope scope(&c);
        c.OnApplicationFocus(focused);
    });
}

// --- EngineInternals ---------------------------------------------------------

Lifecycle& EngineInternals::lifecycle() { return Engine::Get().lifecycle_; }
SceneLoader& EngineInternals::loader() { return Engine::Get().loader_; }
Scene& EngineInternals::SceneForNewObject() { return Engine::Get().SceneForNewObject(); }
Scene& EngineInternals::KeptScene() { return *Engine::Get().kept_; }
void EngineInternals::RequestDestroy(GameObject& object, float delay) { Engine::Get().RequestDestroy(object, delay); }
void EngineInternals::RequestDestroy(Component& component) { Engine::Get().RequestDestroy(component); }

}  // namespace eng
