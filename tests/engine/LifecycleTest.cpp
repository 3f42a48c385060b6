#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace {

std::vector<std::string> g_calls;

struct Recorder : eng::Component {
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

class Lifecycle : public test::EngineTest {
protected:
    Lifecycle() { g_calls.clear(); }
};

TEST_F(Lifecycle, ActiveObjectRunsAwakeEnableThenStartBeforeFirstUpdate) {
    auto& go = eng::GameObject::Create("a");
    go.AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    Frame(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
    g_calls.clear();
    Frame(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

}  // namespace
