#include "platform/engine/ObjectPath.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace eng::ObjectPath {

namespace {

GameObject* Child(GameObject& parent, std::string_view name) {
    const Transform& t = parent.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (GameObject& c = t.GetChild(i)->gameObject(); c.name == name && !c.destroyRequested()) return &c;
    return nullptr;
}

GameObject* Root(const Scene& scene, std::string_view name) {
    for (GameObject* o : scene.GetRootGameObjects())
        if (o->name == name && !o->destroyRequested()) return o;
    return nullptr;
}

// Follows the segments of `rest` from `at`; ".." climbs ("..", from a root,
// reaches the scene, where the next name is a root), "." stays.
GameObject* Walk(GameObject* at, std::string_view rest) {
    const Scene& scene = at->scene();
    bool atScene = false;
    while ((at || atScene) && !rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        if (atScene) {
            if (segment == "..") return nullptr;
            at = Root(scene, segment);
            atScene = false;
        } else if (segment == "..") {
            Transform* up = at->transform().parent();
            at = up ? &up->gameObject() : nullptr;
            atScene = !up;
        } else {
            at = Child(*at, segment);
        }
    }
    return atScene ? nullptr : at;
}

GameObject* FromRoot(const Scene& scene, std::string_view path) {
    const size_t slash = path.find('/');
    GameObject* root = Root(scene, path.substr(0, slash));
    return root && slash != std::string_view::npos ? Walk(root, path.substr(slash + 1)) : root;
}

}  // namespace

GameObject* Resolve(std::string_view path, GameObject* from) {
    if (path.empty()) return nullptr;
    if (path == "." || path == ".." || path.starts_with("./") || path.starts_with("../"))
        return from ? Walk(from, path) : nullptr;
    if (path.front() == '/') path.remove_prefix(1);
    if (from)
        if (GameObject* found = FromRoot(from->scene(), path)) return found;
    // Then the scene being built (a builder resolving its own paths), the active
    // scene, and every other live scene, the kept one included.
    const Scene* active = SceneManager::GetActiveScene();
    auto searched = [&](const Scene* s) { return from && s == &from->scene(); };
    for (const auto& s : Engine::Get().scenes())
        if (s->isBuilding() && !searched(s.get()))
            if (GameObject* found = FromRoot(*s, path)) return found;
    if (active && !searched(active) && !active->isBuilding())
        if (GameObject* found = FromRoot(*active, path)) return found;
    for (const auto& s : Engine::Get().scenes())
        if (s->isLoaded() && !s->isBuilding() && s.get() != active && !searched(s.get()))
            if (GameObject* found = FromRoot(*s, path)) return found;
    return nullptr;
}

std::string Of(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

}  // namespace eng::ObjectPath
