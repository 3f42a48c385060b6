/*
 * Checks loading, unloading and looking up scenes whose contents come from builder functions
 * registered by name. The fixture registers two plain builders and one staged builder; the tests
 * ask for loads, run frames and then search for the objects by name, type or tag. A load takes
 * effect in a frame and not in the call, so a Frame has to come between the request and its check.
 * The builders put a Marker on their objects, and the shared g_awakes counter, set to zero for
 * every test, shows how many have woken.
 */
#include <string>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace {

int g_awakes = 0;
struct Marker : eng::Component {
    void Awake() override { ++g_awakes; }
};

void BuildCity(eng::Scene&) { eng::GameObject::Create("CityHall").AddComponent<Marker>(); }
void BuildRoad(eng::Scene&) { eng::GameObject::Create("Road").AddComponent<Marker>(); }

// Builds 4 parts of 10 blocks, 40 in all, yielding 0.25, 0.5, 0.75 and 1.0. At each yield the load
// can be put off to a later frame.
eng::SceneBuild BuildBig(eng::Scene&) {
    for (int part = 0; part < 4; ++part) {
        for (int i = 0; i < 10; ++i) eng::GameObject::Create("Block").AddComponent<Marker>();
        co_yield (part + 1) / 4.0f;
    }
}

class Scenes : public test::EngineTest {
protected:
    Scenes() {
        g_awakes = 0;
        eng::SceneManager::Register("TestCity", &BuildCity);
        eng::SceneManager::Register("TestRoad", &BuildRoad);
        eng::SceneManager::RegisterStaged("TestBig", &BuildBig);
    }
};

TEST_F(Scenes, SingleLoadReplacesEveryLoadedSceneButKeptObjectsSurvive) {
    auto& keeper = eng::GameObject::Create("Keeper");
    eng::DontDestroyOnLoad(keeper);
    eng::GameObject::Create("Junk");
    eng::SceneManager::LoadScene("TestCity");
    EXPECT_EQ(eng::GameObject::Find("CityHall"), nullptr);  // finishes at the end of the frame
    Frame();
    EXPECT_NE(eng::GameObject::Find("CityHall"), nullptr);
    EXPECT_EQ(eng::GameObject::Find("Junk"), nullptr);
    // Compares addresses, so the kept object must be the very same one and not a new object of
    // that name.
    EXPECT_EQ(eng::GameObject::Find("Keeper"), &keeper);
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "TestCity");
    EXPECT_EQ(g_awakes, 1);
}

TEST_F(Scenes, AdditiveLoadReportsProgressOverFramesThenUnloads) {
    eng::SceneManager::LoadScene("TestCity");
    Frame();
    eng::SceneManager::SetLoadBudget(0.0f);  // no time to spare: one step of the load a frame
    auto op = eng::SceneManager::LoadSceneAsync("TestBig", eng::LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    // Tells whether the big scene is still being built. Before the load begins the scene is not in
    // the list, and the answer is true so that the waking check covers those frames too.
    auto building = [&] {
        for (const auto& s : engine->scenes())
            if (s->name() == "TestBig") return s->isBuilding();
        return true;  // not begun yet
    };
    float last = -1.0f;
    int frames = 0;
    while (!op->isDone && frames < 100) {
        EXPECT_GE(op->progress, last);
        EXPECT_LT(op->progress, 1.0f);
        last = op->progress;
        if (building()) {
            // The one awake so far is the CityHall marker.
            EXPECT_EQ(g_awakes, 1) << "objects of a scene wake only when it is complete";
        }
        Frame();
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    // BuildBig yields four times and a zero budget allows one step a frame, so fewer than four
    // frames would mean steps were run together.
    EXPECT_GE(frames, 4);
    // One CityHall and 4 x 10 blocks.
    EXPECT_EQ(g_awakes, 41);
    EXPECT_EQ(eng::SceneManager::sceneCount(), 2);
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->name(), "TestCity");  // additive keeps the active one

    auto un = eng::SceneManager::UnloadSceneAsync("TestBig");
    Frame();
    EXPECT_TRUE(un->isDone);
    EXPECT_EQ(eng::SceneManager::sceneCount(), 1);
    EXPECT_EQ(eng::GameObject::Find("Block"), nullptr);
    EXPECT_NE(eng::GameObject::Find("CityHall"), nullptr);
}

TEST_F(Scenes, FindByTypeNameAndTag) {
    auto& a = eng::GameObject::Create("A");
    a.tag = "Player";
    auto& m = a.AddComponent<Marker>();
    // B is a child of A, so switching A off later also hides B, whose own active state is not
    // touched.
    auto& b = eng::GameObject::Create("B", &a.transform());
    b.tag = "Player";
    EXPECT_EQ(eng::FindObjectOfType<Marker>(), &m);
    // Both objects carry the tag, and the single lookup gives the parent, which was made first.
    EXPECT_EQ(eng::GameObject::FindWithTag("Player"), &a);
    EXPECT_EQ(eng::GameObject::FindGameObjectsWithTag("Player").size(), 2u);
    a.SetActive(false);
    EXPECT_EQ(eng::FindObjectOfType<Marker>(), nullptr);
    // Passing true includes objects that are inactive.
    EXPECT_EQ(eng::FindObjectOfType<Marker>(true), &m);
    EXPECT_EQ(eng::GameObject::Find("B"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsRefusedWithALogLine) {
    EXPECT_EQ(eng::SceneManager::LoadScene("Atlantis"), nullptr);
    EXPECT_TRUE(log.Contains("Atlantis"));
    Frame();
    // The one scene is the one the test began in: a refused name adds none and replaces none.
    EXPECT_EQ(eng::SceneManager::sceneCount(), 1);
}

}  // namespace
