/*
 * Runs queued scene loads and unloads in steps, with up to one step per job in each Run call. Run
 * picks the jobs at the front that may proceed, gives each a deadline from the frame budget and
 * hands it to Step, which adds the scene, builds it, replaces old scenes and wakes the objects. A
 * job keeps its phase and cursor between frames, so the next Run continues where the last one
 * stopped. Forget ends a load early when its scene is unloaded.
 */
#include "platform/engine/SceneLoader.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneRegistry.h"

namespace eng {

namespace {
// Progress 0..kBuildShare covers building, the rest activation.
constexpr float kBuildShare = 0.5f;
// Progress stays below 1 until the scene is loaded and awake.
constexpr float kLastProgressBeforeDone = 0.99f;
// Passes over the queue per frame: a finished Single load lets the jobs after
// it begin in the same frame (so LoadScene still finishes in its frame).
constexpr int kMaxPassesPerFrame = 8;
constexpr float kPercent = 100.0f;
}  // namespace

// One queued load or unload with what it must remember between frames. The builders are copies, so
// registering the name again does not change a job already queued.
struct SceneLoader::Job {
    enum class Phase { Waiting, Building, Activating, Done };

    std::shared_ptr<AsyncOperation> op;
    std::string name;
    int buildIndex = Scene::kNoBuildIndex;
    SceneManager::Builder plain;
    SceneManager::StagedBuilder staged;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
    bool async = false;
    Phase phase = Phase::Waiting;
    // Null until the first step adds the scene, so Forget cannot match a waiting job.
    Scene* scene = nullptr;
    SceneBuild build;
    size_t cursor = 0;      // next object of scene->awaiting_ to wake
    uint64_t steppedInRun = 0;

    // An unload job keeps the default mode Single, so the unload flag has to be checked as well.
    bool isSingleLoad() const { return !unload && mode == LoadSceneMode::Single; }
    // The lower bound is the current progress, so it never goes backwards; 1 is written directly
    // when the job ends.
    void SetProgress(float p) { op->progress = std::clamp(p, op->progress, kLastProgressBeforeDone); }
};

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {}
SceneLoader::~SceneLoader() = default;

void SceneLoader::Clear() { jobs_.clear(); }

void SceneLoader::QueueLoad(std::shared_ptr<AsyncOperation> op, const RegisteredScene& scene, LoadSceneMode mode,
                            bool async) {
    auto job = std::make_unique<Job>();
    job->op = std::move(op);
    job->name = scene.name;
    job->buildIndex = scene.buildIndex;
    job->plain = scene.plain;
    job->staged = scene.staged;
    job->mode = mode;
    job->async = async;
    jobs_.push_back(std::move(job));
}

void SceneLoader::QueueUnload(std::shared_ptr<AsyncOperation> op) {
    auto job = std::make_unique<Job>();
    job->op = std::move(op);
    // op has been moved from, so the name is read through the job.
    job->name = job->op->sceneName;
    job->unload = true;
    jobs_.push_back(std::move(job));
}

double SceneLoader::SecondsSinceRunBegan() const {
    return std::chrono::duration<double>(Clock::SteadyNow() - runBegan_).count();
}

double SceneLoader::Run() {
    const double budget = std::max(0.0f, budgetSeconds);
    if (jobs_.empty()) return budget;
    ++runs_;
    runBegan_ = Clock::SteadyNow();
    for (int pass = 0; pass < kMaxPassesPerFrame && !jobs_.empty(); ++pass) {
        // The jobs that may run now: a Single load at the front alone, or
        // everything before the first Single load.
        size_t runnable = 1;
        // For the queue additive, unload, Single, additive this gives 2; the last job must wait
        // behind the Single load.
        if (!jobs_.front()->isSingleLoad())
            while (runnable < jobs_.size() && !jobs_[runnable]->isSingleLoad()) ++runnable;
        bool stepped = false;
        for (size_t i = 0; i < runnable; ++i) {
            Job& job = *jobs_[i];  // a job's own callbacks may queue more: hold the job, not the vector
            if (job.phase == Job::Phase::Done || job.steppedInRun == runs_) continue;
            job.steppedInRun = runs_;
            stepped = true;
            // Each job gets an even share of what is left of the budget.
            const double used = SecondsSinceRunBegan();
            // With 4 ms and two jobs the first may run to 2 ms; if it stops at 1 ms, the second
            // gets the remaining 3 ms and may run to 4 ms.
            const double deadline = used + std::max(0.0, budget - used) / static_cast<double>(runnable - i);
            if (Step(job, job.async, deadline)) job.phase = Job::Phase::Done;
        }
        jobs_.erase(std::remove_if(jobs_.begin(), jobs_.end(),
                                   [](const auto& j) { return j->phase == Job::Phase::Done; }),
                    jobs_.end());
        // Every runnable job has had its step in this run, so another pass would change nothing.
        if (!stepped) break;
    }
    return std::max(0.0, budget - SecondsSinceRunBegan());
}

bool SceneLoader::Step(Job& job, bool withinBudget, double deadline) {
    if (job.unload) {
        // The name is looked up only now; if the scene is already gone, the operation still
        // completes.
        if (Scene* s = SceneManager::GetSceneByName(job.name)) engine_.UnloadScenes({s}, true);
        job.op->progress = 1.0f;
        job.op->isDone = true;
        return true;
    }
    if (job.phase == Job::Phase::Waiting) {
        job.scene = &engine_.AddScene(job.name, job.buildIndex);
        job.scene->building_ = true;
        if (job.staged) {
            engine_.building_ = job.scene;
            job.build = job.staged(*job.scene);
            engine_.building_ = nullptr;
        }
        job.phase = Job::Phase::Building;
    }
    if (job.phase == Job::Phase::Building) {
        if (!Build(job, withinBudget, deadline)) return false;
        FinishBuild(job);
        job.phase = Job::Phase::Activating;
        if (withinBudget && SecondsSinceRunBegan() >= deadline) return false;  // it wakes from next frame
    }
    return Activate(job, withinBudget, deadline);
}

bool SceneLoader::Build(Job& job, bool withinBudget, double deadline) {
    engine_.building_ = job.scene;
    bool done = false;
    if (job.plain) {
        job.plain(*job.scene);
        done = true;
    } else {
        // The time is tested last, so one part runs even with nothing left of the budget. Without
        // a budget the loop ends only when the builder does.
        do {
            if (!job.build.Step()) {
                done = true;
                break;
            }
        } while (!withinBudget || SecondsSinceRunBegan() < deadline);
    }
    engine_.building_ = nullptr;
    job.SetProgress(kBuildShare * (done ? 1.0f : job.build.progress()));
    return done;
}

void SceneLoader::FinishBuild(Job& job) {
    Scene& scene = *job.scene;
    scene.building_ = false;
    // Old scenes go only now, so they stay loaded while the new one builds. The new scene and the
    // kept scene are left out.
    if (job.mode == LoadSceneMode::Single) {
        std::vector<Scene*> old;
        for (auto& s : engine_.scenes_)
            if (s.get() != &scene && s.get() != engine_.kept_) old.push_back(s.get());
        engine_.UnloadScenes(old, job.async);
        engine_.active_ = &scene;
    }
    if (!engine_.active_) engine_.active_ = &scene;
    scene.loaded_ = true;
    scene.activating_ = true;
}

bool SceneLoader::Activate(Job& job, bool withinBudget, double deadline) {
    Scene& scene = *job.scene;
    Lifecycle& lifecycle = engine_.lifecycle_;
    const auto& awaiting = scene.awaiting_;
    size_t woken = 0;
    while (job.cursor < awaiting.size()) {
        // At least one entry is taken per call, so a budget of 0 still advances.
        if (withinBudget && woken > 0 && SecondsSinceRunBegan() >= deadline) break;
        // The cursor moves on before the object wakes: if its Awake leads to Forget, WakeRemaining
        // starts at the next entry.
        GameObject* o = awaiting[job.cursor++].get();
        ++woken;
        if (!o || !o->awaitingActivation_) continue;
        o->awaitingActivation_ = false;
        if (!o->activeInHierarchy()) continue;
        // Index loop: an Awake may add components as we go.
        for (size_t i = 0; i < o->components_.size(); ++i) lifecycle.Activate(*o->components_[i]);
    }
    if (job.cursor < awaiting.size()) {
        // With 30 of 100 entries done this is 0.5 + 0.5 * 0.3 = 0.65.
        job.SetProgress(kBuildShare +
                        (1.0f - kBuildShare) * static_cast<float>(job.cursor) / static_cast<float>(awaiting.size()));
        return false;
    }
    scene.activating_ = false;
    std::vector<Ref<GameObject>>().swap(scene.awaiting_);
    job.op->progress = 1.0f;
    job.op->isDone = true;
    std::shared_ptr<AsyncOperation> keep = job.op;
    SceneManager::sceneLoaded.Invoke(scene, job.mode);
    return true;
}

void SceneLoader::WakeRemaining(Job& job) {
    // What the builder moved out of the scene (to the kept scene) still wakes.
    Lifecycle& lifecycle = engine_.lifecycle_;
    auto& awaiting = job.scene->awaiting_;
    for (; job.cursor < awaiting.size(); ++job.cursor) {
        GameObject* o = awaiting[job.cursor].get();
        // Objects still in the scene go away with it and are not woken.
        if (!o || !o->awaitingActivation_ || o->scene_ == job.scene) continue;
        o->awaitingActivation_ = false;
        if (!o->activeInHierarchy()) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) lifecycle.Activate(*o->components_[i]);
    }
}

void SceneLoader::Forget(Scene& scene) {
    for (auto& j : jobs_) {
        Job& job = *j;
        if (job.unload || job.scene != &scene || job.phase == Job::Phase::Done) continue;
        if (job.phase == Job::Phase::Activating) WakeRemaining(job);
        Log("scene " + job.name + " was unloaded before it finished loading; its load ends at " +
            std::to_string(static_cast<int>(job.op->progress * kPercent)) + "%");
        scene.activating_ = false;
        // progress is left as it stands, so isDone with progress below 1 tells a caller that the
        // load was cut short.
        job.op->isDone = true;
        // Only marked, because Run may be walking jobs_ at this moment; it erases the job after
        // its walk.
        job.phase = Job::Phase::Done;
    }
}

}  // namespace eng
