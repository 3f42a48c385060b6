/*
 * Stores the scene's objects in slots, with each object remembering its own slot number. Take uses
 * that number to hand an object over without a search and leaves a hole; Compact later closes the
 * holes and renumbers.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"

namespace eng {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
// Defined here because destroying the owned objects needs the full GameObject type, which the
// header only declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o && !o->transform().parent()) roots.push_back(o.get());
    return roots;
}

void Scene::Add(std::unique_ptr<GameObject> object) {
    object->sceneSlot_ = static_cast<int32_t>(objects_.size());
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Take(GameObject& object) {
    auto slot = static_cast<size_t>(object.sceneSlot_);
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    object.sceneSlot_ = -1;
    // Counted so objectCount() stays right until Compact runs.
    ++holes_;
    return owned;
}

void Scene::Compact() {
    if (holes_ == 0) return;
    size_t w = 0;
    // Keeps creation order: slots A, empty, C become A, C, and C's slot changes from 2 to 1.
    for (size_t r = 0; r < objects_.size(); ++r) {
        if (!objects_[r]) continue;
        if (w != r) objects_[w] = std::move(objects_[r]);
        objects_[w]->sceneSlot_ = static_cast<int32_t>(w);
        ++w;
    }
    objects_.resize(w);
    holes_ = 0;
}

}  // namespace eng
