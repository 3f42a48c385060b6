#pragma once
// Scenes are builders registered by name. Loading replaces every loaded scene
// (Single) or adds to them (Additive); LoadSceneAsync spreads the build over
// frames and reports progress 0..1.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/SceneBuild.h"

namespace eng {

class Scene;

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

    static void Register(std::string_view name, Builder builder);
    static void RegisterStaged(std::string_view name, StagedBuilder builder);
    static bool IsRegistered(std::string_view name);

    // Both return none (and log a line) for a scene that is not registered.
    // LoadScene finishes at the end of this frame.
    static std::shared_ptr<AsyncOperation> LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(std::string_view name);
    static int sceneCount();
    static Scene* GetSceneAt(int index);

    static inline Event<Scene&, LoadSceneMode> sceneLoaded;
    static inline Event<Scene&> sceneUnloaded;
};

// Registers a scene builder from a static object: `static eng::SceneRegistration r("Home", &BuildHome);`
struct SceneRegistration {
    SceneRegistration(std::string_view name, SceneManager::Builder b) { SceneManager::Register(name, std::move(b)); }
};
struct StagedSceneRegistration {
    StagedSceneRegistration(std::string_view name, SceneManager::StagedBuilder b) {
        SceneManager::RegisterStaged(name, std::move(b));
    }
};

}  // namespace eng
