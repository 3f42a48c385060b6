/*
 * Checks the object pool's life cycle: spawning with and without a pool, parking, reuse, clearing
 * and scene changes. The prefab is the key to its pool, and the car's Awake counter tells a reused
 * instance from a new one. Tests that expect destruction hold an eng::Ref and run a frame before
 * reading it, since a plain reference would dangle by then. The later tests cover instances handed
 * back through another component or kept across a scene load.
 */
#include <atomic>
#include <new>

#include "platform/engine/Prefab.h"
#include "support/EngineFixture.h"
#include "util/ObjectPool.h"

namespace {

struct Car : eng::Component {
    int wakes = 0;
    void Awake() override { ++wakes; }
};

// Another component on the car's object, as a horn or a driver would be.
struct Horn : eng::Component {
    int presses = 0;
};

// The horn is added before the car, so a car object carries a second component through which it
// can be handed back.
eng::Prefab<Car> MakeCarPrefab() {
    return eng::Prefab<Car>("Car", [](eng::GameObject& root) -> Car& {
        eng::GameObject::Create("Wheel", &root.transform());
        root.AddComponent<Horn>();
        return root.AddComponent<Car>();
    });
}

using game::ObjectPool;

class Pool : public test::EngineTest {
protected:
    eng::Prefab<Car> car = MakeCarPrefab();
};

TEST_F(Pool, WithoutAPoolEverySpawnIsNewAndRecycleDestroys) {
    Car& a = ObjectPool::Spawn(car, {1, 2, 3});
    EXPECT_EQ(a.transform().position(), eng::Vector3(1, 2, 3));
    EXPECT_EQ(a.wakes, 1);
    // Count gives 0 for a prefab that has no pool, the same as for an empty pool.
    EXPECT_EQ(ObjectPool::Count(car), 0);
    eng::Ref<Car> ref(a);
    ObjectPool::Recycle(a);
    Frame();
    EXPECT_FALSE(ref);
}

TEST_F(Pool, ReusesTheOldestParkedInstance) {
    ObjectPool::CreatePool(car);
    Car& a = ObjectPool::Spawn(car);
    Car& b = ObjectPool::Spawn(car);
    ObjectPool::Recycle(a);
    ObjectPool::Recycle(b);
    EXPECT_EQ(ObjectPool::Count(car), 2);
    EXPECT_FALSE(a.gameObject().activeSelf());
    // Parked instances are inactive and sit under the pool's own transform; spawning has to undo
    // both.
    EXPECT_EQ(a.transform().parent(), &ObjectPool::instance().transform());

    eng::Quaternion turn = eng::Quat::Euler(0, 90, 0);
    Car& c = ObjectPool::Spawn(car, {5, 0, 0}, turn);
    // The queue is first in, first out: a was parked before b, so a comes out and the count falls
    // from 2 to 1.
    EXPECT_EQ(&c, &a);
    EXPECT_EQ(ObjectPool::Count(car), 1);
    EXPECT_TRUE(c.gameObject().activeInHierarchy());
    EXPECT_EQ(c.transform().parent(), nullptr);
    EXPECT_LT(eng::Distance(c.transform().position(), {5, 0, 0}), 1e-4f);
    EXPECT_LT(eng::Quat::Angle(c.transform().rotation(), turn), 1e-2f);
    EXPECT_EQ(c.wakes, 1);  // reused, not made again
}

TEST_F(Pool, RecyclingTwiceParksThenDestroysAndTheDeadEntryIsSkipped) {
    ObjectPool::CreatePool(car);
    Car& a = ObjectPool::Spawn(car);
    eng::Ref<Car> ref(a);
    ObjectPool::Recycle(a);
    ObjectPool::Recycle(a);  // no longer recorded: destroyed
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ObjectPool::Count(car), 1);  // the dead entry is still listed
    Car& b = ObjectPool::Spawn(car);
    // The dead entry is dropped on the way, which is why the count goes from 1 to 0 although the
    // car handed out is a new one.
    EXPECT_NE(&b, ref.get());
    EXPECT_TRUE(b.gameObject().activeInHierarchy());
    EXPECT_EQ(ObjectPool::Count(car), 0);
}

TEST_F(Pool, ClearForgetsPoolsAndHandedOutInstances) {
    ObjectPool::CreatePool(car);
    Car& a = ObjectPool::Spawn(car);
    ObjectPool::Clear();
    eng::Ref<Car> ref(a);
    // Clear also drops the record of cars still in use, so this one is destroyed instead of being
    // parked.
    ObjectPool::Recycle(a);  // untracked now
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ObjectPool::Count(car), 0);
}

TEST_F(Pool, ASceneChangeBringsAFreshEmptyPool) {
    eng::SceneManager::Register("PoolTestScene", [](eng::Scene&) {});
    ObjectPool::CreatePool(car);
    // Leaves one parked car behind, so the count of 0 after the load shows that its pool did not
    // carry over.
    ObjectPool::Recycle(ObjectPool::Spawn(car));
    eng::SceneManager::LoadScene("PoolTestScene");
    Frame();
    EXPECT_EQ(ObjectPool::Count(car), 0);
    eng::Ref<Car> fresh(ObjectPool::Spawn(car));
    ObjectPool::Recycle(*fresh);
    Frame();
    EXPECT_FALSE(fresh) << "no pool in the new scene until CreatePool";
}

TEST_F(Pool, AnInstanceHandedBackThroughAnotherComponentComesOutAsTheTemplatesType) {
    ObjectPool::CreatePool(car);
    Car& a = ObjectPool::Spawn(car);
    Horn* horn = a.GetComponent<Horn>();
    ASSERT_NE(horn, nullptr);
    ObjectPool::Recycle(*horn);
    EXPECT_EQ(ObjectPool::Count(car), 1);
    EXPECT_FALSE(a.gameObject().activeSelf());
    Car& again = ObjectPool::Spawn(car);
    EXPECT_EQ(&again, &a) << "the car itself, not its horn taken for a car";
    // Going through the base pointer forces a check of the real type at run time. A horn merely
    // cast to Car would pass as a Car& but fail here.
    EXPECT_NE(dynamic_cast<Car*>(static_cast<eng::Component*>(&again)), nullptr);
    EXPECT_EQ(again.wakes, 1);
    // And handed back through its own component, the same again.
    ObjectPool::Recycle(again);
    EXPECT_EQ(&ObjectPool::Spawn(car), &a);
}

TEST_F(Pool, AnInstanceFromAnEarlierScenesPoolIsNeverParkedInANewOne) {
    eng::SceneManager::Register("PoolTestScene", [](eng::Scene&) {});
    // Scene after scene, a pool is made and freed; a new one may well sit where
    // the last one did. An instance kept across the change is not this pool's.
    for (int change = 0; change < 8; ++change) {
        SCOPED_TRACE(change);
        ObjectPool::CreatePool(car);
        Car& kept = ObjectPool::Spawn(car);
        // Without this the car would go away with its scene and there would be nothing to hand to
        // the next pool.
        eng::DontDestroyOnLoad(kept.gameObject());
        eng::SceneManager::LoadScene("PoolTestScene");
        Frame();
        ObjectPool::CreatePool(car);
        eng::Ref<Car> ref(kept);
        ObjectPool::Recycle(kept);
        Frame();
        // The new pool must know its own instances by more than its address, which may repeat;
        // eight rounds give that a chance to happen.
        EXPECT_EQ(ObjectPool::Count(car), 0);
        EXPECT_FALSE(ref) << "an instance the new pool never handed out is destroyed";
    }
}

}  // namespace
