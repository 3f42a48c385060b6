#pragma once
// The scene jobs queued by SceneManager, run in the frame's last phase.
//
// A load job builds its scene (a staged builder part by part), then activates
// it: it walks the objects made while building, in creation order, and wakes
// each (Awake, OnEnable). An asynchronous job does as much of that as its share
// of the frame's budget allows, measured on Clock::SteadyNow, and always at
// least one step, so it cannot stall. A synchronous job (LoadScene) runs to
// its end in the frame it was queued in. Unload jobs take one step.
//
// Order: jobs run side by side in the order queued, except that a Single load
// runs alone: it begins once the jobs before it are done, and the jobs after
// it wait until it is done.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/SceneBuild.h"

namespace eng {

class Engine;
class Scene;
struct AsyncOperation;
struct RegisteredScene;
enum class LoadSceneMode;

class SceneLoader {
public:
    // Seconds per frame, usually 0.004 (a quarter of a 60 Hz frame).
    static constexpr float kDefaultBudgetSeconds = 0.004f;

    explicit SceneLoader(Engine& engine);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    void QueueLoad(std::shared_ptr<AsyncOperation> op, const RegisteredScene& scene, LoadSceneMode mode, bool async);
    void QueueUnload(std::shared_ptr<AsyncOperation> op);
    // The frame's scene work; returns what is left of the budget, in seconds.
    double Run();
    // The scene is being unloaded: a load still waking it ends where it is.
    void Forget(Scene& scene);
    void Clear();

    float budgetSeconds = kDefaultBudgetSeconds;

private:
    struct Job;
    bool Step(Job& job, bool withinBudget, double deadlineSeconds);
    bool Build(Job& job, bool withinBudget, double deadlineSeconds);
    void FinishBuild(Job& job);
    bool Activate(Job& job, bool withinBudget, double deadlineSeconds);
    void WakeRemaining(Job& job);
    double SecondsSinceRunBegan() const;

    Engine& engine_;
    std::vector<std::unique_ptr<Job>> jobs_;
    Clock::SteadyPoint runBegan_;
    uint64_t runs_ = 0;  // counts Run calls, so each job steps once a frame
};

}  // namespace eng
