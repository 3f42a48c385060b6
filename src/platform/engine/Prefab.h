#pragma once
// A template for scene objects: a named builder that makes one more instance
// each time it is called. Objects are made in code, so a template is the code
// that makes them rather than a copy of a live object.
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"

namespace eng {

// Every template is listed by name while it exists, so data (a map file, a
// field value) can name one; code keeps passing templates by reference.
class PrefabBase {
public:
    explicit PrefabBase(std::string_view name);
    virtual ~PrefabBase();
    PrefabBase(const PrefabBase&) = delete;
    PrefabBase& operator=(const PrefabBase&) = delete;

    const std::string& name() const { return name_; }
    // The living template of that name (the newest, if two share it), or none.
    static const PrefabBase* Find(std::string_view name);
    // A new top-level instance at `position` turned by `rotation`.
    virtual Component& InstantiateAny(const Vector3& position, const Quaternion& rotation) const = 0;

private:
    std::string name_;
};

// The builder makes the object and returns its main component of type T.
template <class T>
class Prefab : public PrefabBase {
public:
    using Builder = std::function<T&(GameObject& root)>;

    Prefab(std::string_view name, Builder build) : PrefabBase(name), build_(std::move(build)) {}

    T& Instantiate(const Vector3& position = Vector3(0.0f), const Quaternion& rotation = Quaternion(1, 0, 0, 0)) const {
        // Built inactive so the builder's field values are in place before Awake.
        GameObject& root = GameObject::Create(name(), nullptr, false);
        root.transform().SetPosition(position);
        root.transform().SetRotation(rotation);
        T& main = build_(root);
        root.SetActive(true);
        return main;
    }
    Component& InstantiateAny(const Vector3& position, const Quaternion& rotation) const override {
        return Instantiate(position, rotation);
    }

private:
    Builder build_;
};

}  // namespace eng
