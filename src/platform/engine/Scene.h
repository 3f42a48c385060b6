#pragma once
// A loaded scene: the objects a builder made. Scenes are built by name (or
// build index) through SceneManager.
//
// A scene being loaded goes through two stages: building (its builder runs,
// possibly over several frames) and activating (its objects wake, in the order
// they were made, possibly over several frames). It counts as loaded from the
// start of activating; its components get their first Start once every one of
// its objects is awake.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace eng {

class GameObject;

class Scene {
public:
    static constexpr int kNoBuildIndex = -1;

    explicit Scene(std::string name, int buildIndex = kNoBuildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // The index it was registered under, or kNoBuildIndex.
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    bool isBuilding() const { return building_; }
    bool isActivating() const { return activating_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t objectCount() const { return objects_.size() - holes_; }

    // Every live object, in creation order (children included).
    template <class Fn> void ForEachObject(Fn&& fn) const {
        for (size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i]) fn(*objects_[i]);
    }

private:
    friend class GameObject;
    friend class Engine;
    friend class EngineInternals;
    friend class SceneManager;
    friend class SceneLoader;
    friend class Lifecycle;
    friend class Teardown;

    void Add(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Take(GameObject& object);
    void Compact();

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Objects made while building, in creation order: they wake when activation
    // reaches them (even one the builder moved to the kept scene).
    std::vector<Ref<GameObject>> awaiting_;
    size_t holes_ = 0;
    bool loaded_ = false;
    bool building_ = false;
    bool activating_ = false;
    bool keepAcrossLoads_ = false;
};

}  // namespace eng
