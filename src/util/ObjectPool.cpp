/*
 * Reuses instances of the templates announced through CreatePool. SpawnAny takes the
 * longest-parked usable instance or creates one, and marks it with its template and the pool's
 * serial. Recycle reads that mark to decide between parking the instance and destroying it. Parked
 * instances are inactive children of the pool object, which is created on first use.
 */
#include "util/ObjectPool.h"

#include <cstddef>

namespace game {

uint64_t ObjectPool::NextSerial() { return ++lastSerial_; }

ObjectPool& ObjectPool::instance() {
    if (!instance_) {
        eng::GameObject& go = eng::GameObject::Create("_ObjectPool");
        go.transform().SetLocalPosition(eng::Vector3(0.0f));
        instance_ = &go.AddComponent<ObjectPool>();
    }
    return *instance_;
}

void ObjectPool::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

ObjectPool::Parked* ObjectPool::Find(const eng::PrefabBase& prefab) {
    // Templates are told apart by address, so a pooled template has to stay in place while the
    // pool knows it.
    for (auto& p : objectLookup)
        if (p.prefab == &prefab) return &p;
    return nullptr;
}

void ObjectPool::CreatePool(const eng::PrefabBase& prefab) {
    ObjectPool& pool = instance();
    if (pool.Find(prefab)) return;
    Parked p;
    p.prefab = &prefab;
    pool.objectLookup.push_back(std::move(p));
}

eng::Component& ObjectPool::SpawnAny(const eng::PrefabBase& prefab, const eng::Vector3& position,
                                     const eng::Quaternion& rotation) {
    Parked* parked = Find(prefab);
    // Without CreatePool the instance gets no mark here, so Recycle will destroy it instead of
    // parking it.
    if (!parked) return prefab.InstantiateAny(position, rotation);

    eng::Component* reused = nullptr;
    while (parked->head < parked->items.size() && !reused) {
        eng::Component* c = parked->items[parked->head].get();
        parked->items[parked->head].reset();
        ++parked->head;
        // A parked object may have been destroyed in the meantime; such entries are skipped and
        // the next one is tried.
        if (c && !c->gameObject().destroyRequested()) reused = c;
    }
    // Taken entries are dropped once they make up half the list, so a pool that
    // always holds some parked instances does not grow without end; the list
    // keeps its capacity, so a warm pool allocates nothing.
    if (parked->head * 2 >= parked->items.size()) {
        parked->items.erase(parked->items.begin(), parked->items.begin() + static_cast<std::ptrdiff_t>(parked->head));
        parked->head = 0;
    }

    eng::Component* instance = reused;
    if (reused) {
        eng::Transform& t = reused->transform();
        t.SetParent(nullptr, true);
        t.SetPosition(position);
        t.SetRotation(rotation);
    } else {
        instance = &prefab.InstantiateAny(position, rotation);
    }
    auto* mark = instance->GetComponent<PooledInstance>();
    if (!mark) mark = &instance->gameObject().AddComponent<PooledInstance>();
    mark->prefab = &prefab;
    mark->main = instance;
    // Clear changes the pool's serial, so instances handed out before it no longer match and
    // Recycle destroys them.
    mark->poolSerial = serial_;
    mark->out = true;
    // Activated last, so code that runs on enabling finds the new position and the mark already in
    // place.
    if (reused) reused->gameObject().SetActive(true);
    return *instance;
}

void ObjectPool::Recycle(eng::Component& instance) {
    ObjectPool& pool = ObjectPool::instance();
    auto* mark = instance.GetComponent<PooledInstance>();
    // A second Recycle of a parked instance fails this test, as Park has cleared `out`, and
    // destroys the object; SpawnAny then skips its entry.
    const bool recorded = mark && mark->out && mark->poolSerial == pool.serial_ && mark->main;
    if (!recorded) {
        eng::Destroy(instance.gameObject());
        return;
    }
    pool.Park(*mark);
}

void ObjectPool::Park(PooledInstance& mark) {
    Parked* parked = Find(*mark.prefab);
    if (!parked) {  // its pool was forgotten: nothing may keep it
        eng::Destroy(mark.gameObject());
        return;
    }
    // Parked by the template's own component, whichever one came back.
    parked->items.push_back(mark.main);
    mark.out = false;
    mark.transform().SetParent(&transform(), true);
    mark.gameObject().SetActive(false);
}

int ObjectPool::Count(const eng::PrefabBase& prefab) {
    Parked* parked = instance().Find(prefab);
    // Entries before head are already taken: with 5 items and head 2, the count is 3.
    return parked ? static_cast<int>(parked->items.size() - parked->head) : 0;
}

// Forgets the templates too, so CreatePool is needed again before anything is reused.
void ObjectPool::Clear() {
    ObjectPool& pool = instance();
    pool.objectLookup.clear();
    pool.serial_ = NextSerial();
}

}  // namespace game
