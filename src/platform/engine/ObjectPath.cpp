#include "platform/engine/ObjectPath.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace eng::ObjectPath {

namespace {

// A segment is a name, or "name[n]" for the n-th (from 0) of several same-named siblings.
struct Segment {
    std::string_view name;
    size_t index = 0;
};

Segment Parse(std::string_view segment) {
    Segment out{segment, 0};
    if (segment.size() < 4 || segment.back() != ']') return out;
    const size_t open = segment.rfind('[');
    if (open == std::string_view::npos || open == 0 || open + 2 > segment.size() - 1) return out;
    size_t index = 0;
    for (char c : segment.substr(open + 1, segment.size() - open - 2)) {
        if (c < '0' || c > '9') return out;
        index = index * 10 + size_t(c - '0');
    }
    return {segment.substr(0, open), index};
}

bool Matches(const GameObject& o, const Segment& want, size_t& seen) {
    return o.name == want.name && !o.destroyRequested() && seen++ == want.index;
}

GameObject* Child(GameObject& parent, std::string_view segment) {
    const Segment want = Parse(segment);
    const Transform& t = parent.transform();
    size_t seen = 0;
    for (int i = 0; i < t.childCount(); ++i)
        if (GameObject& c = t.GetChild(i)->gameObject(); Matches(c, want, seen)) return &c;
    return nullptr;
}

// Roots are found by walking the scene's objects: the cost of an absolute path grows with the scene.
GameObject* Root(const Scene& scene, std::string_view segment) {
    const Segment want = Parse(segment);
    size_t seen = 0;
    for (GameObject* o : scene.GetRootGameObjects())
        if (Matches(*o, want, seen)) return o;
    return nullptr;
}

std::vector<GameObject*> Children(const GameObject& parent) {
    std::vector<GameObject*> out;
    const Transform& t = parent.transform();
    for (int i = 0; i < t.childCount(); ++i) out.push_back(&t.GetChild(i)->gameObject());
    return out;
}

// The object's own segment: its name, with its place among same-named siblings when not the first.
std::string SegmentOf(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    const std::vector<GameObject*> siblings =
        parent ? Children(parent->gameObject()) : object.scene().GetRootGameObjects();
    size_t before = 0;
    for (GameObject* o : siblings) {
        if (o == &object) break;
        before += o->name == object.name && !o->destroyRequested();
    }
    return before == 0 ? object.name : object.name + "[" + std::to_string(before) + "]";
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
    std::string path = SegmentOf(object);
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = SegmentOf(t->gameObject()) + "/" + path;
    return path;
}

}  // namespace eng::ObjectPath
