#pragma once
// One round of the frame's destruction: the objects and components that go
// together (those Destroy()ed this frame, or every object of the scenes being
// unloaded).
//
// Order, so that no OnDestroy can touch freed memory:
//   1. the roots leave the active world: OnDisable, routines end;
//   2. every object and component of the round is marked ending, so events and
//      action lists stop calling them, even from a raise already under way;
//   3. every OnDestroy runs (children before their parent, as they were made);
//   4. only then is anything freed.
// A dying parent may still tell its children (they are whole until step 4);
// eng::Ref reads its target until step 4 too.
//
// A streamed unload hands step 4's memory to a Graveyard instead, which frees
// it over the next frames: the objects are already gone (out of their scenes,
// every eng::Ref to them reads none); only their memory waits.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"

namespace eng {

class Component;
class GameObject;
class Lifecycle;
class Object;

class Teardown {
public:
    explicit Teardown(Lifecycle& lifecycle) : lifecycle_(lifecycle) {}
    // An object with everything under it.
    void AddObject(GameObject& root);
    // One component whose object stays.
    void AddComponent(Component& component);
    bool empty() const { return roots_.empty() && components_.empty(); }
    // With a graveyard, the memory is handed to it instead of freed now.
    void Run(class Graveyard* graveyard = nullptr);

private:
    void Collect(GameObject& o);

    Lifecycle& lifecycle_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;
    std::vector<GameObject*> objects_;  // post-order: children before their parent
    std::vector<std::unique_ptr<Object>> freed_;
};

// Memory of torn-down objects, freed a little each frame.
class Graveyard {
public:
    void Bury(std::unique_ptr<Object> remains) { remains_.push_back(std::move(remains)); }
    bool empty() const { return head_ == remains_.size(); }
    // Frees at least `atLeast` objects, then more until `stillTime()` says no.
    template <class StillTime> void Free(size_t atLeast, StillTime&& stillTime) {
        for (size_t n = 0; head_ < remains_.size() && (n < atLeast || stillTime()); ++n) remains_[head_++].reset();
        if (empty()) {
            remains_.clear();
            head_ = 0;
        }
    }
    void FreeAll() {
        Free(remains_.size(), [] { return true; });
    }

private:
    std::vector<std::unique_ptr<Object>> remains_;
    size_t head_ = 0;
};

}  // namespace eng
