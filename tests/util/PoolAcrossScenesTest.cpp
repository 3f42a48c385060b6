// The pool made by a component of "Essential" lives in "Essential", so the load
// chain Loading -> Essential -> a city -> Loading unloaded keeps its parked
// instances instead of losing them with "Loading" (where it landed while
// "Loading" was the active scene).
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

// The chain as the game runs it: the loader in "Loading" adds "Essential";
// Essential adds the city; the city's map marker unloads "Loading" once it is
// enabled. "Loading" stays the active scene all along, until it goes.
struct Loader : eng::Component {
    void Start() override { eng::SceneManager::LoadSceneAsync("Essential", eng::LoadSceneMode::Additive); }
};

struct Maps : eng::Component {
    void Start() override { eng::SceneManager::LoadSceneAsync("PoolTestCity", eng::LoadSceneMode::Additive); }
};

struct MapMarker : eng::Component {
    void OnEnable() override {
        if (eng::SceneManager::GetSceneByName("Loading")) eng::SceneManager::UnloadSceneAsync("Loading");
    }
};

class PoolAcrossScenes : public test::EngineTest {
protected:
    PoolAcrossScenes() {
        eng::SceneManager::Register("Loading", [](eng::Scene&) { eng::GameObject::Create("Loader").AddComponent<Loader>(); });
        eng::SceneManager::Register("Essential", [](eng::Scene&) {
            eng::GameObject::Create("MapManager").AddComponent<Maps>();
            eng::GameObject::Create("Traffic").AddComponent<Traffic>();
        });
        eng::SceneManager::Register("PoolTestCity", [](eng::Scene&) {
            eng::GameObject::Create("Map").AddComponent<MapMarker>();
        });
    }
};

TEST_F(PoolAcrossScenes, ThePoolKeepsItsParkedInstancesWhenLoadingIsUnloaded) {
    eng::SceneManager::LoadScene("Loading");
    Advance(1.0);
    ASSERT_EQ(eng::SceneManager::GetSceneByName("Loading"), nullptr) << "the chain ran to its end";
    ASSERT_NE(eng::SceneManager::GetSceneByName("PoolTestCity"), nullptr);

    game::ObjectPool& pool = game::ObjectPool::instance();
    EXPECT_EQ(pool.gameObject().scene().name(), "Essential");
    EXPECT_EQ(game::ObjectPool::Count(CarPrefab()), kParkedCars);

    Car& reused = game::ObjectPool::Spawn(CarPrefab());
    EXPECT_EQ(reused.wakes, 1) << "a parked car, not a new one";
    EXPECT_EQ(game::ObjectPool::Count(CarPrefab()), kParkedCars - 1);
}

}  // namespace
