#pragma once
// The engine's own operations, for the engine's files (objects, components,
// scenes, the scheduler). Game code never needs these; it uses GameObject,
// Component, Destroy and SceneManager.
#include <memory>

namespace eng {

class Component;
class GameObject;
class Lifecycle;
class Scene;
class SceneLoader;

class EngineInternals {
public:
    static Lifecycle& lifecycle();
    static SceneLoader& loader();
    // See GameObject::Create for the rule.
    static Scene& SceneForNewObject();
    static Scene& KeptScene();
    static void RequestDestroy(GameObject& object, float delay);
    static void RequestDestroy(Component& component);
    // Moves an object and everything under it to another scene.
    static void MoveSubtree(GameObject& object, Scene& to);
};

}  // namespace eng
