#include "platform/engine/Teardown.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Scene.h"

namespace eng {

void Teardown::AddObject(GameObject& root) { roots_.push_back(&root); }
void Teardown::AddComponent(Component& component) { components_.push_back(&component); }

void Teardown::Collect(GameObject& o) {
    if (o.inTeardown_) return;  // also destroyed as the child of another root
    o.inTeardown_ = true;
    for (int i = 0; i < o.transform_.childCount(); ++i) Collect(o.transform_.GetChild(i)->gameObject());
    objects_.push_back(&o);
}

void Teardown::Run(Graveyard* graveyard) {
    // 1. Out of the active world. Index loops: OnDisable may destroy more (next round).
    for (size_t i = 0; i < roots_.size(); ++i) {
        GameObject& root = *roots_[i];
        if (!root.activeInHierarchy_) continue;
        root.activeSelf_ = false;
        root.RefreshActive();
    }
    for (size_t i = 0; i < components_.size(); ++i) lifecycle_.Deactivate(*components_[i], true);

    // 2. Ending: no call reaches any of them from here on.
    for (GameObject* root : roots_) Collect(*root);
    for (GameObject* o : objects_) {
        o->MarkEnding();
        for (const auto& c : o->components_) c->MarkEnding();
    }
    for (Component* c : components_) c->MarkEnding();

    // 3. Every OnDestroy, while everything is still whole.
    for (Component* c : components_) lifecycle_.End(*c);
    for (GameObject* o : objects_)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            o->components_[i]->MarkEnding();  // one added by an OnDestroy
            lifecycle_.End(*o->components_[i]);
        }

    // 4. Free.
    for (Component* c : components_) {
        auto& list = c->gameObject().components_;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
        if (it == list.end()) continue;
        if (!c->gameObject().inTeardown_) {
            freed_.push_back(std::move(*it));
            list.erase(it);
        }
    }
    for (GameObject* o : objects_) {
        Transform* parent = o->transform_.parent();
        if (parent && !parent->gameObject().inTeardown_) parent->DetachChild(&o->transform_);
        o->transform_.parent_ = nullptr;
        // A child an OnDestroy gave to a dying object is cut loose and goes next round.
        for (Transform* child : o->transform_.children_)
            if (!child->gameObject().inTeardown_) {
                child->parent_ = nullptr;
                Destroy(child->gameObject());
            }
        o->transform_.children_.clear();
        freed_.push_back(o->scene_->Take(*o));
    }
    if (graveyard) {
        // Gone now for every Ref, freed later.
        for (Component* c : components_) c->MarkGone();
        for (GameObject* o : objects_) {
            o->MarkGone();
            for (const auto& c : o->components_) c->MarkGone();
        }
        for (auto& remains : freed_) graveyard->Bury(std::move(remains));
    }
    roots_.clear();
    components_.clear();
    objects_.clear();
    freed_.clear();
}

}  // namespace eng
