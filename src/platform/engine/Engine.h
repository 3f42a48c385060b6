#pragma once
// The running game world: loaded scenes, the per-frame call lists, routines
// and delayed calls, and the subsystems hooked into the frame. One engine
// exists at a time; tests make a fresh one each.
//
// Frame order: physics steps (FixedUpdate, simulate, trigger and collision
// callbacks) -> input -> pending Starts -> Update -> due routines and delayed
// calls -> LateUpdate -> render -> end-of-frame routines -> destruction and
// scene-load work.
//
// The engine's own operations (waking components, destruction, scene jobs)
// are not part of this class's public face: the engine's files reach them
// through EngineInternals.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Subsystem.h"
#include "platform/engine/Teardown.h"

namespace eng {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get() { return *current_; }
    static Engine* Current() { return current_; }

    // One frame, `realDelta` seconds of real time after the previous one.
    void Frame(float realDelta);
    // Runs frames at `frameRate` until `seconds` of real time have passed.
    int Advance(double seconds, float frameRate = 60.0f);

    Scheduler& scheduler() { return scheduler_; }
    void AddSubsystem(Subsystem& s);
    void RemoveSubsystem(Subsystem& s);
    // The one instance of a subsystem this engine owns, made on first use and
    // hooked into the frame; it outlives every scene object.
    template <class T> T& Service() {
        for (auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        services_.push_back(std::make_unique<T>());
        T& t = static_cast<T&>(*services_.back());
        AddSubsystem(t);
        return t;
    }
    template <class T> T* FindService() const {
        for (auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Routines with no owning component (they end only when stopped or done).
    RoutineId StartRoutine(Routine r) { return scheduler_.Start(nullptr, "", std::move(r)); }

    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    void Quit();
    bool quitRequested() const { return quitRequested_; }
    void SetApplicationPaused(bool paused);
    void SetApplicationFocus(bool focused);

    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

private:
    friend class EngineInternals;
    friend class SceneManager;
    friend class SceneLoader;

    void RunFixedSteps();
    void FinishFrame();
    void DestroyPending();
    Scene& SceneForNewObject();
    Scene& AddScene(std::string name, int buildIndex);
    // Destroys every object of these scenes in one teardown, then forgets them.
    // `freeLater`: their memory is freed over the next frames (streamed unloads).
    void UnloadScenes(const std::vector<Scene*>& scenes, bool freeLater = false);
    void RequestDestroy(GameObject& o, float delay);
    void RequestDestroy(Component& c);
    template <class Fn> void ForEachComponent(bool includeInactive, Fn&& fn) const;

    static inline Engine* current_ = nullptr;

    Scheduler scheduler_;
    Lifecycle lifecycle_{scheduler_};
    std::vector<std::unique_ptr<Subsystem>> services_;  // destroyed after the scenes
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* kept_ = nullptr;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    SceneLoader loader_{*this};
    Graveyard graveyard_;
    std::vector<Subsystem*> subsystems_;
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
};

template <class Fn>
void Engine::ForEachComponent(bool includeInactive, Fn&& fn) const {
    for (const auto& s : scenes_)
        s->ForEachObject([&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (const auto& c : o.components())
                if (!c->destroyed()) fn(*c);
        });
}

template <class T> T* Engine::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachComponent(includeInactive, [&](Component& c) {
        if (!found) found = dynamic_cast<T*>(&c);
    });
    return found;
}

template <class T> std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachComponent(includeInactive, [&](Component& c) {
        if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
    });
    return out;
}

template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Get().FindObjectOfType<T>(includeInactive);
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Get().FindObjectsOfType<T>(includeInactive);
}

}  // namespace eng
