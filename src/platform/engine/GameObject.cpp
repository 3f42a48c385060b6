/*
 * Creates objects, attaches components, keeps each object's cached active state in step with its
 * parents, and moves object trees between scenes. Scenes own the objects and objects own their
 * components, so the references and pointers handed out here are borrowed. A change to an object's
 * own flag or to its parent ends in RefreshActive, which wakes or stops components through the
 * Lifecycle and then goes down to the children.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineInternals.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"

namespace eng {

// The hierarchy flag starts false even for an active object; Create settles it once the object is
// in its scene.
GameObject::GameObject(std::string_view n, Scene& scene, bool active)
    : name(n), transform_(*this), scene_(&scene), activeSelf_(active), activeInHierarchy_(false) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string_view name, Transform* parent, bool active) {
    Scene& scene = parent ? parent->gameObject().scene() : EngineInternals::SceneForNewObject();
    std::unique_ptr<GameObject> owned(new GameObject(name, scene, active));
    GameObject& o = *owned;
    scene.Add(std::move(owned));
    // While a scene is being built, the object is marked and listed before it gets a parent or
    // becomes active.
    if (scene.building_) {
        o.awaitingActivation_ = true;
        scene.awaiting_.emplace_back(o);
    }
    // A root can have its flag set directly: it has no components or children yet that would need
    // to be told.
    if (parent)
        o.transform_.SetParent(parent, false);
    else
        o.activeInHierarchy_ = active;
    return o;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // Taken before the move empties `c`. It refers to the component itself, so it stays valid if a
    // callback adds more components and the vector reallocates.
    Component& ref = *c;
    ref.owner_ = this;
    components_.push_back(std::move(c));
    EngineInternals::lifecycle().Activate(ref);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

// An object is active only if its own flag and its parent's cached state both are. Switching on a
// child of an inactive parent therefore changes nothing yet; the child wakes when the parent does.
void GameObject::RefreshActive() {
    const Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    // Stored before any callback runs, so that callbacks see the new state and a nested change can
    // be noticed in the loop.
    activeInHierarchy_ = now;
    Lifecycle& lifecycle = EngineInternals::lifecycle();
    // Index loops: callbacks may add components or children as we go.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The nested call has already gone through the components with the opposite state, and
        // carrying on would undo its work.
        if (activeInHierarchy_ != now) return;  // a callback flipped us back
        if (now)
            lifecycle.Activate(*components_[i]);
        else
            lifecycle.Deactivate(*components_[i], true);
    }
    // Each child works out its state from this object's current flag and stops there if nothing
    // changed for it.
    for (int i = 0; i < transform_.childCount(); ++i) transform_.GetChild(i)->gameObject().RefreshActive();
}

void GameObject::OnParentChanged() {
    const Transform* p = transform_.parent();
    // The scene is changed first, so callbacks run by RefreshActive already find the object in its
    // new scene.
    if (p && p->gameObject().scene_ != scene_) EngineInternals::MoveSubtree(*this, *p->gameObject().scene_);
    RefreshActive();
}

GameObject* GameObject::Find(std::string_view n) {
    GameObject* found = nullptr;
    for (const auto& s : Engine::Get().scenes())
        s->ForEachObject([&](GameObject& o) {
            // The walk cannot be stopped from inside, so later matches are ignored and the first
            // one in scene order wins.
            if (!found && o.activeInHierarchy_ && o.name == n) found = &o;
        });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    GameObject* found = nullptr;
    for (const auto& s : Engine::Get().scenes())
        s->ForEachObject([&](GameObject& o) {
            if (!found && o.activeInHierarchy_ && o.tag == t) found = &o;
        });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (const auto& s : Engine::Get().scenes())
        s->ForEachObject([&](GameObject& o) {
            if (o.activeInHierarchy_ && o.tag == t) out.push_back(&o);
        });
    return out;
}

void EngineInternals::MoveSubtree(GameObject& o, Scene& to) {
    if (o.scene_ != &to) {
        // The old scene gives up ownership before scene_ is overwritten. Only the owning pointer
        // moves, so references to the object stay valid.
        std::unique_ptr<GameObject> owned = o.scene_->Take(o);
        o.scene_ = &to;
        to.Add(std::move(owned));
    }
    // Runs even if the object itself was already in the target scene, since its children may not
    // be.
    for (int i = 0; i < o.transform_.childCount(); ++i) MoveSubtree(o.transform_.GetChild(i)->gameObject(), to);
}

void Destroy(GameObject& object, float delay) { EngineInternals::RequestDestroy(object, delay); }
void Destroy(Component& component) { EngineInternals::RequestDestroy(component); }

void DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves from its root, because a child must share its parent's scene.
    GameObject& root = object.transform().root().gameObject();
    EngineInternals::MoveSubtree(root, EngineInternals::KeptScene());
}

}  // namespace eng
