#pragma once
// Paths that name scene objects in data: "Bus/DoorHinge" walks from a root
// object of the scene down through children by name; a path that starts with
// "." or ".." is relative to a given object ("../Stop" is its sibling Stop,
// "." the object itself; above a root, ".." reaches the scene and the next
// name is a root). Of several same-named siblings "Seat" is the first and
// "Seat[3]" the fourth, in child order (for roots, creation order).
#include <string>
#include <string_view>

namespace eng {

class GameObject;

namespace ObjectPath {

// The object at `path`, seen from `from`; none when nothing is there. An
// absolute path is looked up in `from`'s scene, then in the scene being
// built, the active scene and the other live scenes (objects kept across
// loads included); a relative one needs `from`.
GameObject* Resolve(std::string_view path, GameObject* from);
// The absolute path of an object: its root's segment, then each child's.
std::string Of(const GameObject& object);

}  // namespace ObjectPath

}  // namespace eng
