#pragma once
// A loaded scene: the objects a builder made. Scenes are built by name
// through SceneManager.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    bool isBuilding() const { return building_; }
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
    friend class SceneManager;

    void Add(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Take(GameObject& object);
    void Compact();

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t holes_ = 0;
    bool loaded_ = false;
    bool building_ = false;
    bool keepAcrossLoads_ = false;
};

}  // namespace eng
