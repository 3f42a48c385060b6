// The pool made by a component of "Essential" lives in "Essential", so the load
// chain Loading -> Essential -> a city -> Loading unloaded keeps its parked
// instances instead of losing them with "Loading".
#include "platform/engine/Prefab.h"
#include "support/EngineFixture.h"
#include "util/ObjectPool.h"

namespace {

struct Car : eng::Component {
    int wakes = 0;
    void Awake() override { ++wakes; }
};

const eng::Prefab<Car>& CarPrefab() {
    static const eng::Prefab<Car> car("Car", [](eng::GameObject& root) -> Car& {
        eng::GameObject::Create("Wheel", &root.transform());
        return root.AddComponent<Car>();
    });
    return car;
}

constexpr int kParkedCars = 3;

// Essential's traffic: makes the pool in Start and parks a few cars in it.
struct Traffic : eng::Component {
    void Start() override {
        game::ObjectPool::CreatePool(CarPrefab());
        Car* cars[kParkedCars];
        for (Car*& c : cars) c = &game::ObjectPool::Spawn(CarPrefab());
        for (Car* c : cars) game::ObjectPool::Recycle(*c);
    }
};

// The loading screen drives the chain, as the game's loader does: it loads the
// kept scene and the city beside itself, makes the city active, then goes.
struct LoadingScreen : eng::Component {
    void Start() override { StartRoutine("Chain", Chain()); }
    eng::Routine Chain() {
        auto essential = eng::SceneManager::LoadSceneAsync("Essential", eng::LoadSceneMode::Additive);
        auto city = eng::SceneManager::LoadSceneAsync("PoolTestCity", eng::LoadSceneMode::Additive);
        while (!essential->isDone || !city->isDone) co_await eng::NextFrame();
        co_await eng::NextFrame();  // Essential's Starts have run
        eng::SceneManager::SetActiveScene(*eng::SceneManager::GetSceneByName("PoolTestCity"));
        eng::SceneManager::UnloadSceneAsync("Loading");
    }
};

class PoolAcrossScenes : public test::EngineTest {
protected:
    PoolAcrossScenes() {
        eng::SceneManager::Register("Loading", [](eng::Scene&) {
            eng::GameObject::Create("LoadingScreen").AddComponent<LoadingScreen>();
        });
        eng::SceneManager::Register("Essential", [](eng::Scene&) {
            eng::GameObject::Create("Traffic").AddComponent<Traffic>();
        });
        eng::SceneManager::Register("PoolTestCity", [](eng::Scene&) { eng::GameObject::Create("Terminal"); });
    }
};

TEST_F(PoolAcrossScenes, ThePoolKeepsItsParkedInstancesWhenLoadingIsUnloaded) {
    eng::SceneManager::LoadScene("Loading");
    Advance(1.0);
    ASSERT_EQ(eng::SceneManager::GetSceneByName("Loading"), nullptr) << "the chain ran to its end";
    ASSERT_EQ(eng::SceneManager::GetActiveScene()->name(), "PoolTestCity");

    game::ObjectPool& pool = game::ObjectPool::instance();
    EXPECT_EQ(pool.gameObject().scene().name(), "Essential");
    EXPECT_EQ(game::ObjectPool::Count(CarPrefab()), kParkedCars);

    Car& reused = game::ObjectPool::Spawn(CarPrefab());
    EXPECT_EQ(reused.wakes, 1) << "a parked car, not a new one";
    EXPECT_EQ(game::ObjectPool::Count(CarPrefab()), kParkedCars - 1);
}

}  // namespace
