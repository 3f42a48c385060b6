#pragma once
// Keeps unused instances of often-made objects (traffic cars, passengers, the
// police officer, rain, garage buttons) for reuse instead of destroying them.
// One pool per scene, made on first use; it never limits how many exist.
//
// An instance is parked by the component its template returned, whichever of
// its components is handed back, so a spawn always returns the template's
// type. Each pool (and each Clear) has a serial of its own, never reused, so
// an instance from an earlier scene's pool is never taken for one of this
// pool's, even when the new pool sits at the old one's address.
#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"

namespace game {

class PooledInstance;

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
    void Park(PooledInstance& mark);
    Parked* Find(const eng::PrefabBase& prefab);

    std::vector<Parked> objectLookup;
    uint64_t serial_ = NextSerial();  // Clear() takes a new one, forgetting every handed-out instance
    static uint64_t NextSerial();
    static inline uint64_t lastSerial_ = 0;
    static inline eng::Ref<ObjectPool> instance_;
};

// Marks an instance the pool handed out and has not yet had back; it sits on
// the instance's root object.
class PooledInstance : public eng::Component {
public:
    const eng::PrefabBase* prefab = nullptr;
    eng::Ref<eng::Component> main;  // the component the template returned
    uint64_t poolSerial = 0;        // the pool (and its Clear) that handed it out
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
