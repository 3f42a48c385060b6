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
#include <memory>
#include <vector>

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
    void Run();

private:
    void Collect(GameObject& o);

    Lifecycle& lifecycle_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;
    std::vector<GameObject*> objects_;  // post-order: children before their parent
    std::vector<std::unique_ptr<Object>> freed_;
};

}  // namespace eng
