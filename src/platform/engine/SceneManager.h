#pragma once
// Scenes are builders registered by name, and optionally under a build index
// (the number the settings panel and the load chain switch scenes by).
// Loading replaces every loaded scene (Single) or adds to them (Additive).
//
// LoadScene finishes at the end of this frame. LoadSceneAsync spreads the
// work over frames within a budget per frame (loadBudget(), about 4 ms): a
// staged builder runs as many parts as fit, then the scene's objects wake in
// the order they were made, as many as fit; progress goes 0..1 over both.
// Several additive loads and unloads proceed side by side, sharing the budget;
// a Single load waits for the jobs queued before it, and the jobs queued after
// it wait for it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneBuild.h"

namespace eng {

enum class LoadSceneMode { Single, Additive };

struct AsyncOperation {
    std::string sceneName;
    float progress = 0.0f;
    bool isDone = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using StagedBuilder = std::function<SceneBuild(Scene&)>;

    // Registering a name again replaces its builder. A build index is given
    // explicitly (registration order across files is not fixed, so indices are
    // never handed out by order); one already held by another scene is refused
    // with a log line and the scene is registered without one.
    static void Register(std::string_view name, Builder builder, int buildIndex = Scene::kNoBuildIndex);
    static void RegisterStaged(std::string_view name, StagedBuilder builder, int buildIndex = Scene::kNoBuildIndex);
    static bool IsRegistered(std::string_view name);
    // The build index of a registered scene, or Scene::kNoBuildIndex.
    static int BuildIndexOf(std::string_view name);
    // The name registered under a build index, or "" when none is.
    static std::string NameOfBuildIndex(int buildIndex);

    // All return none (and log a line) for a scene that is not registered.
    static std::shared_ptr<AsyncOperation> LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByBuildIndex(int buildIndex);
    static int sceneCount();
    static Scene* GetSceneAt(int index);

    // Seconds of each frame that asynchronous loads may take together (at
    // least one step of each runs per frame, whatever the budget).
    static float loadBudget();
    static void SetLoadBudget(float seconds);

    static inline Event<Scene&, LoadSceneMode> sceneLoaded;
    static inline Event<Scene&> sceneUnloaded;
};

// Registers a scene builder from a static object: `static eng::SceneRegistration r("Home", &BuildHome, 1);`
struct SceneRegistration {
    SceneRegistration(std::string_view name, SceneManager::Builder b, int buildIndex = Scene::kNoBuildIndex) {
        SceneManager::Register(name, std::move(b), buildIndex);
    }
};
struct StagedSceneRegistration {
    StagedSceneRegistration(std::string_view name, SceneManager::StagedBuilder b,
                            int buildIndex = Scene::kNoBuildIndex) {
        SceneManager::RegisterStaged(name, std::move(b), buildIndex);
    }
};

}  // namespace eng
