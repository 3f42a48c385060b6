#include "platform/engine/SceneManager.h"

#include <map>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace eng {

namespace {
struct Registered {
    SceneManager::Builder plain;
    SceneManager::StagedBuilder staged;
};
std::map<std::string, Registered, std::less<>>& Registry() {
    static std::map<std::string, Registered, std::less<>> r;
    return r;
}
}  // namespace

void SceneManager::Register(std::string_view name, Builder builder) {
    Registry()[std::string(name)] = Registered{std::move(builder), {}};
}

void SceneManager::RegisterStaged(std::string_view name, StagedBuilder builder) {
    Registry()[std::string(name)] = Registered{{}, std::move(builder)};
}

bool SceneManager::IsRegistered(std::string_view name) { return Registry().find(name) != Registry().end(); }

static std::shared_ptr<AsyncOperation> Queue(std::string_view name, LoadSceneMode mode, bool async) {
    if (!SceneManager::IsRegistered(name)) {
        Log("scene " + std::string(name) + " is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    Engine::Get().QueueLoad(op, mode, async);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    return Queue(name, mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return Queue(name, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    if (!GetSceneByName(name)) {
        Log("scene " + std::string(name) + " is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    Engine::Get().QueueUnload(op);
    return op;
}

Scene* SceneManager::GetActiveScene() { return Engine::Get().active_; }

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.isLoaded() || scene.keepAcrossLoads_) return false;
    Engine::Get().active_ = &scene;
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& s : Engine::Get().scenes_)
        if (s->loaded_ && !s->keepAcrossLoads_ && s->name() == name) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() {
    int n = 0;
    for (const auto& s : Engine::Get().scenes_) n += s->loaded_ && !s->keepAcrossLoads_;
    return n;
}

Scene* SceneManager::GetSceneAt(int index) {
    for (const auto& s : Engine::Get().scenes_)
        if (s->loaded_ && !s->keepAcrossLoads_ && index-- == 0) return s.get();
    return nullptr;
}

// --- The engine's side: build jobs run in the frame's last phase. ----------

void Engine::QueueLoad(std::shared_ptr<AsyncOperation> op, LoadSceneMode mode, bool async) {
    auto job = std::make_unique<LoadJob>();
    job->op = std::move(op);
    job->name = job->op->sceneName;
    job->mode = mode;
    job->async = async;
    jobs_.push_back(std::move(job));
}

void Engine::QueueUnload(std::shared_ptr<AsyncOperation> op) {
    auto job = std::make_unique<LoadJob>();
    job->op = std::move(op);
    job->name = job->op->sceneName;
    job->unload = true;
    jobs_.push_back(std::move(job));
}

void Engine::ProcessSceneJobs() {
    while (!jobs_.empty()) {
        LoadJob& job = *jobs_.front();
        if (job.unload) {
            if (Scene* s = SceneManager::GetSceneByName(job.name)) UnloadScene(*s);
            job.op->progress = 1.0f;
            job.op->isDone = true;
            jobs_.erase(jobs_.begin());
            continue;
        }
        auto found = Registry().find(job.name);
        if (found == Registry().end()) {
            jobs_.erase(jobs_.begin());
            continue;
        }
        if (!job.begun) {
            job.begun = true;
            scenes_.push_back(std::make_unique<Scene>(job.name));
            job.scene = scenes_.back().get();
            job.scene->building_ = true;
            if (found->second.staged) {
                building_ = job.scene;
                job.staged = found->second.staged(*job.scene);
                building_ = nullptr;
            }
        }
        bool done;
        building_ = job.scene;
        if (found->second.plain) {
            found->second.plain(*job.scene);
            done = true;
        } else if (job.async) {
            done = !job.staged.Step();
        } else {
            while (job.staged.Step()) {
            }
            done = true;
        }
        building_ = nullptr;
        if (!done) {
            job.op->progress = std::clamp(job.staged.progress(), job.op->progress, 0.99f);
            return;  // the next part runs next frame
        }
        Scene& scene = *job.scene;
        if (job.mode == LoadSceneMode::Single) {
            std::vector<Scene*> old;
            for (auto& s : scenes_)
                if (s.get() != &scene && s.get() != kept_) old.push_back(s.get());
            for (Scene* s : old) UnloadScene(*s);
            active_ = &scene;
        }
        if (!active_) active_ = &scene;
        ActivateScene(scene);
        std::shared_ptr<AsyncOperation> op = job.op;
        LoadSceneMode mode = job.mode;
        jobs_.erase(jobs_.begin());
        op->progress = 1.0f;
        op->isDone = true;
        SceneManager::sceneLoaded.Invoke(scene, mode);
    }
}

}  // namespace eng
