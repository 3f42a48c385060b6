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

eng::Prefab<Car> MakeCarPrefab() {
    return eng::Prefab<Car>("Car", [](eng::GameObject& root) -> Car& {
        eng::GameObject::Create("Wheel", &root.transform());
        return root.AddComponent<Car>();
    });
}

class Pool : public test::EngineTest {
protected:
    eng::Prefab<Car> car = MakeCarPrefab();
    using P = game::ObjectPool;
};

TEST_F(Pool, WithoutAPoolEverySpawnIsNewAndRecycleDestroys) {
    Car& a = P::Spawn(car, {1, 2, 3});
    EXPECT_EQ(a.transform().position(), eng::Vector3(1, 2, 3));
    EXPECT_EQ(a.wakes, 1);
    EXPECT_EQ(P::Count(car), 0);
    eng::Ref<Car> ref(a);
    P::Recycle(a);
    Frame();
    EXPECT_FALSE(ref);
}

TEST_F(Pool, ReusesTheOldestParkedInstance) {
    P::CreatePool(car);
    Car& a = P::Spawn(car);
    Car& b = P::Spawn(car);
    P::Recycle(a);
    P::Recycle(b);
    EXPECT_EQ(P::Count(car), 2);
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_EQ(a.transform().parent(), &P::instance().transform());

    eng::Quaternion turn = eng::Quat::Euler(0, 90, 0);
    Car& c = P::Spawn(car, {5, 0, 0}, turn);
    EXPECT_EQ(&c, &a);
    EXPECT_EQ(P::Count(car), 1);
    EXPECT_TRUE(c.gameObject().activeInHierarchy());
    EXPECT_EQ(c.transform().parent(), nullptr);
    EXPECT_LT(eng::Distance(c.transform().position(), {5, 0, 0}), 1e-4f);
    EXPECT_LT(eng::Quat::Angle(c.transform().rotation(), turn), 1e-2f);
    EXPECT_EQ(c.wakes, 1);  // reused, not made again
}

TEST_F(Pool, RecyclingTwiceParksThenDestroysAndTheDeadEntryIsSkipped) {
    P::CreatePool(car);
    Car& a = P::Spawn(car);
    eng::Ref<Car> ref(a);
    P::Recycle(a);
    P::Recycle(a);  // no longer recorded: destroyed
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(P::Count(car), 1);  // the dead entry is still listed
    Car& b = P::Spawn(car);
    EXPECT_NE(&b, ref.get());
    EXPECT_TRUE(b.gameObject().activeInHierarchy());
    EXPECT_EQ(P::Count(car), 0);
}

TEST_F(Pool, ClearForgetsPoolsAndHandedOutInstances) {
    P::CreatePool(car);
    Car& a = P::Spawn(car);
    P::Clear();
    eng::Ref<Car> ref(a);
    P::Recycle(a);  // untracked now
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(P::Count(car), 0);
}

TEST_F(Pool, ASceneChangeBringsAFreshEmptyPool) {
    eng::SceneManager::Register("PoolTestScene", [](eng::Scene&) {});
    P::CreatePool(car);
    P::Recycle(P::Spawn(car));
    eng::SceneManager::LoadScene("PoolTestScene");
    Frame();
    EXPECT_EQ(P::Count(car), 0);
    eng::Ref<Car> fresh(P::Spawn(car));
    P::Recycle(*fresh);
    Frame();
    EXPECT_FALSE(fresh) << "no pool in the new scene until CreatePool";
}

}  // namespace
