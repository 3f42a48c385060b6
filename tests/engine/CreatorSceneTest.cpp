// Objects a component makes belong to that component's scene, whichever scene
// is active; objects made by other code go to the active scene.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "support/EngineFixture.h"

namespace {

// Shared by the tests in this file. Depot subscribes in Awake and has no code to unsubscribe, so
// the fixture clears the event before and after each test.
eng::Event<> g_onWhistle;

// Makes one object from each place its code can run.
struct Depot : eng::Component {
    void Awake() override {
        eng::GameObject::Create("from Awake");
        g_onWhistle.Add(this, &Depot::Whistle);
    }
    void OnEnable() override { eng::GameObject::Create("from OnEnable"); }
    void Start() override {
        eng::GameObject::Create("from Start");
        StartRoutine("Later", Later());
        Invoke("Delayed", 0.1f, [] { eng::GameObject::Create("from a delayed call"); });
    }
    void Update() override {
        // The flag limits this to the first Update; otherwise each frame would add another object
        // of the same name.
        if (!updated) eng::GameObject::Create("from Update");
        updated = true;
    }
    void Whistle() { eng::GameObject::Create("from an event"); }
    eng::Routine Later() {
        co_await eng::NextFrame();
        eng::GameObject::Create("from a routine");
    }
    bool updated = false;
};

class CreatorScene : public test::EngineTest {
protected:
    CreatorScene() { g_onWhistle.Clear(); }
    ~CreatorScene() override { g_onWhistle.Clear(); }

    static std::string SceneOf(const char* name) {
        eng::GameObject* o = eng::GameObject::Find(name);
        // A missing object yields a readable text instead of a null dereference, which also lets a
        // test expect that the object is gone.
        return o ? o->scene().name() : "(missing)";
    }
};

TEST_F(CreatorScene, ObjectsAComponentMakesBelongToItsSceneNotTheActiveOne) {
    eng::SceneManager::Register("CreatorHub", [](eng::Scene&) {});
    eng::SceneManager::Register("CreatorDepot", [](eng::Scene&) { eng::GameObject::Create("Depot").AddComponent<Depot>(); });
    eng::SceneManager::LoadScene("CreatorHub");
    // Loaded additively so that the hub, loaded first, stays the active scene. The two scenes must
    // differ, or the test could not tell the creator's scene from the active one.
    eng::SceneManager::LoadScene("CreatorDepot", eng::LoadSceneMode::Additive);
    Frame();
    ASSERT_EQ(eng::SceneManager::GetActiveScene()->name(), "CreatorHub");
    // Long enough for the 0.1 s delayed call and for the routine, which waits one frame.
    Advance(0.5);
    g_onWhistle.Invoke();  // raised by code of no scene
    for (const char* made : {"from Awake", "from OnEnable", "from Start", "from Update", "from a routine",
                             "from a delayed call", "from an event"}) {
        SCOPED_TRACE(made);
        EXPECT_EQ(SceneOf(made), "CreatorDepot");
    }
    // Made outside a component's code, so this one falls to the active scene.
    eng::GameObject::Create("from the test");
    EXPECT_EQ(SceneOf("from the test"), "CreatorHub");

    // They go with their scene.
    eng::SceneManager::UnloadSceneAsync("CreatorDepot");
    // The unload is checked after a frame has run.
    Frame();
    EXPECT_EQ(SceneOf("from Awake"), "(missing)");
    EXPECT_EQ(SceneOf("from the test"), "CreatorHub");
}

TEST_F(CreatorScene, AKeptComponentMakesKeptObjects) {
    // Created inactive so that Awake does not run inside AddComponent. The object is already
    // marked as kept when SetActive wakes it, and what Awake makes lands among the kept objects
    // too.
    auto& manager = eng::GameObject::Create("Manager", nullptr, false);
    eng::DontDestroyOnLoad(manager);
    manager.AddComponent<Depot>();
    manager.SetActive(true);
    EXPECT_EQ(SceneOf("from Awake"), "DontDestroyOnLoad");
    eng::SceneManager::Register("CreatorElsewhere", [](eng::Scene&) {});
    // A plain load, not an additive one, so surviving it shows the object was really kept.
    eng::SceneManager::LoadScene("CreatorElsewhere");
    Frame();
    EXPECT_EQ(SceneOf("from Awake"), "DontDestroyOnLoad");
}

// The builder marks Music as kept while its scene is still being built. Neither it nor its child
// may miss Awake because of that, or get it twice.
TEST_F(CreatorScene, AnObjectTheBuilderKeepsAcrossLoadsWakesWithItsScene) {
    struct Keeper : eng::Component {
        int awakes = 0, starts = 0;
        void Awake() override { ++awakes; }
        void Start() override { ++starts; }
    };
    Keeper* keeper = nullptr;
    eng::SceneManager::Register("CreatorBoot", [&](eng::Scene&) {
        auto& music = eng::GameObject::Create("Music");
        eng::GameObject::Create("Track", &music.transform()).AddComponent<Keeper>();
        // The address is taken out of the builder for the checks below, which read it even after
        // the next scene has loaded; that relies on Music being kept.
        keeper = &music.AddComponent<Keeper>();
        eng::DontDestroyOnLoad(music);
    });
    eng::SceneManager::Register("CreatorNext", [](eng::Scene&) {});
    eng::SceneManager::LoadScene("CreatorBoot");
    Frame();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->awakes, 1);
    EXPECT_EQ(eng::GameObject::Find("Music")->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(eng::GameObject::Find("Track")->GetComponent<Keeper>()->awakes, 1);
    Frame();
    EXPECT_EQ(keeper->starts, 1);

    eng::SceneManager::LoadScene("CreatorNext");
    Frame();
    // Comparing addresses shows that this is the same object, not a new one of the same name.
    EXPECT_EQ(eng::GameObject::Find("Music"), &keeper->gameObject());
    EXPECT_EQ(keeper->awakes, 1);
}

}  // namespace
