/*
 * Turns requests to load or unload a scene into jobs for the engine's SceneLoader and answers
 * questions about the loaded scenes. A load call finds the builder by name or build index, creates
 * an AsyncOperation and queues it; the caller and the job share that operation, so progress shows
 * up in it later. Queries walk the engine's scene list and pass over scenes that are still
 * building and scenes kept across loads.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineInternals.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneRegistry.h"

namespace eng {

void SceneManager::Register(std::string_view name, Builder builder, int buildIndex) {
    SceneRegistry::Add(name, std::move(builder), {}, buildIndex);
}

void SceneManager::RegisterStaged(std::string_view name, StagedBuilder builder, int buildIndex) {
    SceneRegistry::Add(name, {}, std::move(builder), buildIndex);
}

bool SceneManager::IsRegistered(std::string_view name) { return SceneRegistry::Find(name) != nullptr; }

int SceneManager::BuildIndexOf(std::string_view name) {
    const RegisteredScene* entry = SceneRegistry::Find(name);
    // The result is the same for an unknown name and for a scene registered without an index;
    // IsRegistered tells them apart.
    return entry ? entry->buildIndex : Scene::kNoBuildIndex;
}

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
    const RegisteredScene* entry = SceneRegistry::FindIndex(buildIndex);
    return entry ? entry->name : std::string();
}

static std::shared_ptr<AsyncOperation> Queue(const RegisteredScene& entry, LoadSceneMode mode, bool async) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = entry.name;
    EngineInternals::loader().QueueLoad(op, entry, mode, async);
    return op;
}

static std::shared_ptr<AsyncOperation> QueueByName(std::string_view name, LoadSceneMode mode, bool async) {
    const RegisteredScene* entry = SceneRegistry::Find(name);
    if (!entry) {
        Log("scene " + std::string(name) + " is not registered; nothing is loaded");
        return nullptr;
    }
    return Queue(*entry, mode, async);
}

static std::shared_ptr<AsyncOperation> QueueByIndex(int buildIndex, LoadSceneMode mode, bool async) {
    const RegisteredScene* entry = SceneRegistry::FindIndex(buildIndex);
    if (!entry) {
        Log("no scene is registered under build index " + std::to_string(buildIndex) + "; nothing is loaded");
        return nullptr;
    }
    return Queue(*entry, mode, async);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    // Not async, but still only queued: the operation is not done when this returns.
    return QueueByName(name, mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    return QueueByIndex(buildIndex, mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return QueueByName(name, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return QueueByIndex(buildIndex, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    // A scene still being built is not found here, so its unload is refused. The job looks the
    // name up again when it runs.
    if (!GetSceneByName(name)) {
        Log("scene " + std::string(name) + " is not loaded; nothing is unloaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    Engine::Get().loader_.QueueUnload(op);
    return op;
}

Scene* SceneManager::GetActiveScene() { return Engine::Get().active_; }

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.isLoaded() || scene.keepAcrossLoads_) return false;
    Engine::Get().active_ = &scene;
    return true;
}

// If the same scene was added twice, the first one in the engine's list is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& s : Engine::Get().scenes_)
        if (s->loaded_ && !s->keepAcrossLoads_ && s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
    // Without this, every loaded scene that has no index would match.
    if (buildIndex == Scene::kNoBuildIndex) return nullptr;
    for (const auto& s : Engine::Get().scenes_)
        if (s->loaded_ && !s->keepAcrossLoads_ && s->buildIndex() == buildIndex) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() {
    int n = 0;
    for (const auto& s : Engine::Get().scenes_) n += s->loaded_ && !s->keepAcrossLoads_;
    return n;
}

// index counts down only on scenes that pass the other tests, because && stops early for the rest.
// With a kept scene, A and B in the list, index 1 passes A and returns B; a negative or too large
// index gives null.
Scene* SceneManager::GetSceneAt(int index) {
    for (const auto& s : Engine::Get().scenes_)
        if (s->loaded_ && !s->keepAcrossLoads_ && index-- == 0) return s.get();
    return nullptr;
}

float SceneManager::loadBudget() { return Engine::Get().loader_.budgetSeconds; }

void SceneManager::SetLoadBudget(float seconds) { Engine::Get().loader_.budgetSeconds = std::max(0.0f, seconds); }

}  // namespace eng
