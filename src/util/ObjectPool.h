#pragma once
// Keeps unused instances of often-made objects (traffic cars, passengers, the
// police officer, rain, garage buttons) for reuse instead of destroying them.
// One pool per scene, made on first use; it never limits how many exist.
#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"

namespace game {

class ObjectPool : public eng::Component {
public:
    // The pool of the current scene, made on first use.
    static ObjectPool& instance();

    static void CreatePool(const eng::PrefabBase& prefab);
    template <class T>
    static T& Spawn(const eng::Prefab<T>& prefab, const eng::Vector3& position = eng::Vector3(0.0f),
                    const eng::Quaternion& rotation = eng::Quaternion(1, 0, 0, 0)) {
        return static_cast<T&>(instance().SpawnAny(prefab, position, rotation));
    }
    static void Recycle(eng::Component& instance);
    static int Count(const eng::PrefabBase& prefab);
    static void Clear();

    void OnDestroy() override;

private:
    struct Parked {
        const eng::PrefabBase* prefab = nullptr;
        std::vector<eng::Ref<eng::Component>> items;  // oldest first, from `head`
        size_t head = 0;
    };

    eng::Component& SpawnAny(const eng::PrefabBase& prefab, const eng::Vector3& position,
                             const eng::Quaternion& rotation);
    void Park(eng::Component& instance);
    Parked* Find(const eng::PrefabBase& prefab);

    std::vector<Parked> objectLookup;
    uint32_t generation_ = 1;  // Clear() moves it on, forgetting every handed-out instance
    static inline eng::Ref<ObjectPool> instance_;
};

// Marks an instance the pool handed out and has not yet had back.
class PooledInstance : public eng::Component {
public:
    const eng::PrefabBase* prefab = nullptr;
    const ObjectPool* pool = nullptr;
    uint32_t generation = 0;
    bool out = false;
};

// The same operations called on a template or an instance.
namespace ObjectPoolExtensions {
inline void CreatePool(const eng::PrefabBase& prefab) { ObjectPool::CreatePool(prefab); }
template <class T>
T& Spawn(const eng::Prefab<T>& prefab, const eng::Vector3& position = eng::Vector3(0.0f),
         const eng::Quaternion& rotation = eng::Quaternion(1, 0, 0, 0)) {
    return ObjectPool::Spawn(prefab, position, rotation);
}
inline void Recycle(eng::Component& instance) { ObjectPool::Recycle(instance); }
inline int Count(const eng::PrefabBase& prefab) { return ObjectPool::Count(prefab); }
}  // namespace ObjectPoolExtensions

}  // namespace game
