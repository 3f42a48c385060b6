#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
// It belongs to a scene and dies with it unless kept across loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace eng {

class Scene;

class GameObject : public Object {
public:
    // Which scene a new object belongs to: with a parent, the parent's; made by a
    // component's code (any lifecycle call, routine, delayed call or event call
    // to it), that component's scene; made by a scene builder, the scene being
    // built; otherwise the active scene.
    static GameObject& Create(std::string_view name = "GameObject", Transform* parent = nullptr,
                              bool active = true);
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Destroy() was called; the object goes at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

    template <class T> T& AddComponent() {
        auto c = std::make_unique<T>();
        T& ref = *c;
        c->hooks_ = Component::HooksOf<T>();
        Attach(std::move(c));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (int i = 0; i < transform_.childCount(); ++i)
            if (T* t = transform_.GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class SceneLoader;
    friend class Engine;
    friend class EngineInternals;
    friend class Lifecycle;
    friend class Teardown;

    GameObject(std::string_view name, Scene& scene, bool active);
    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    void RefreshActive();
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (int i = 0; i < transform_.childCount(); ++i)
            transform_.GetChild(i)->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    Transform transform_;
    Scene* scene_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_;
    bool activeInHierarchy_;
    bool destroyRequested_ = false;
    bool awaitingActivation_ = false;  // made while its scene was building; not yet reached by its activation
    bool inTeardown_ = false;
    int32_t sceneSlot_ = -1;
};

inline Transform& Component::transform() const { return owner_->transform(); }
inline const std::string& Component::name() const { return owner_->name; }
inline bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }
template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_->GetComponentsInChildren<T>(includeInactive);
}

// Destruction takes effect at the end of the frame.
void Destroy(GameObject& object, float delay = 0.0f);
void Destroy(Component& component);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace eng
