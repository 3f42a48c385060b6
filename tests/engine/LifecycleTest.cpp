/*
 * Records which lifecycle hooks a component receives, and when, as its object is created,
 * activated, disabled and destroyed. Recorder writes its id and the hook's name to a shared list
 * that the fixture empties first. The tests clear the list between steps, so each comparison
 * covers only what the last step caused.
 */
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace {

std::vector<std::string> g_calls;

struct Recorder : eng::Component {
    // On an active object Awake and OnEnable run inside AddComponent, before a caller can set
    // this, so they are logged under the default "r".
    std::string id = "r";
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

// Adds a Recorder to its own object during its first Update.
struct Spawner : eng::Component {
    bool done = false;
    void Update() override {
        // Without the flag, each Update would add one more Recorder.
        if (done) return;
        done = true;
        gameObject().AddComponent<Recorder>().id = "late";
    }
};

using Calls = std::vector<std::string>;

class Lifecycle : public test::EngineTest {
protected:
    Lifecycle() { g_calls.clear(); }
};

TEST_F(Lifecycle, ActiveObjectRunsAwakeEnableThenStartBeforeFirstUpdate) {
    auto& go = eng::GameObject::Create("a");
    go.AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    Frame(0.02f);
    EXPECT_EQ(g_calls, (Calls{"r.Start", "r.Update", "r.LateUpdate"}));
    g_calls.clear();
    Frame(0.02f);
    // The first frame of 0.02 s had no physics step; this one has, and it comes before Update.
    EXPECT_EQ(g_calls, (Calls{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedInactiveWakesOnFirstActivation) {
    auto& go = eng::GameObject::Create("a", nullptr, false);
    auto& r = go.AddComponent<Recorder>();
    r.id = "x";  // a scene value set before Awake can see it
    Frame();
    EXPECT_TRUE(g_calls.empty());
    go.SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"x.Awake", "x.OnEnable"}));
    g_calls.clear();
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"x.OnDisable", "x.OnEnable"}));  // Awake only once
    g_calls.clear();
    Frame();
    // Only the first entry matters here: Start was held back until a frame ran with the object
    // active.
    EXPECT_EQ(g_calls.front(), "x.Start");
}

TEST_F(Lifecycle, ChildOfInactiveParentWaitsForParent) {
    auto& parent = eng::GameObject::Create("p", nullptr, false);
    auto& child = eng::GameObject::Create("c", &parent.transform());
    child.AddComponent<Recorder>();
    // The child's own flag stays on; it is the parent that keeps it inactive in the hierarchy and
    // holds back Awake.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(g_calls.empty());
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    auto& go = eng::GameObject::Create("a");
    go.AddComponent<Spawner>();
    // Frames of 0.01 s are short enough that no FixedUpdate shows up in either trace.
    Frame(0.01f);
    // Awake ran inside AddComponent, before the id was set; no LateUpdate before Start.
    EXPECT_EQ(g_calls, (Calls{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    Frame(0.01f);
    EXPECT_EQ(g_calls, (Calls{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdatesAndStartWaitsForEnable) {
    auto& go = eng::GameObject::Create("a");
    auto& r = go.AddComponent<Recorder>();
    // Disabled after Awake and OnEnable but before any frame, so Start is still owed when it is
    // enabled again.
    r.SetEnabled(false);
    g_calls.clear();
    Frame();
    EXPECT_TRUE(g_calls.empty());
    r.SetEnabled(true);
    Frame();
    EXPECT_EQ(g_calls, (Calls{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrame) {
    eng::Time::fixedDeltaTime = 1000.0f;  // keep physics steps out of this trace
    auto& go = eng::GameObject::Create("a");
    auto& child = eng::GameObject::Create("b", &go.transform());
    child.AddComponent<Recorder>().id = "child";
    go.AddComponent<Recorder>();
    Frame();
    g_calls.clear();
    eng::Destroy(go);
    // Destroy only makes the request; no hook runs inside the call itself.
    EXPECT_TRUE(g_calls.empty());
    Frame();
    // This frame still ran both; then both were disabled and destroyed.
    Calls expect{"child.Update", "r.Update", "child.LateUpdate", "r.LateUpdate",
                 "r.OnDisable", "child.OnDisable", "child.OnDestroy", "r.OnDestroy"};
    // The parent is disabled before its child, but the child is destroyed before its parent, so a
    // parent's OnDestroy runs after the child's.
    EXPECT_EQ(g_calls, expect);
    EXPECT_EQ(eng::GameObject::Find("a"), nullptr);
    EXPECT_EQ(eng::GameObject::Find("b"), nullptr);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    auto& go = eng::GameObject::Create("a");
    auto& r = go.AddComponent<Recorder>();
    eng::Destroy(r);
    Frame();
    // The component is gone after the frame, so r must not be used from here on; go is still
    // valid.
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(eng::GameObject::Find("a"), &go);
}

}  // namespace
