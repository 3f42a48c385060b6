/*
 * Pins down the order of phases within one frame. A subsystem and a component write to the same
 * trace from their hooks, a routine and a delayed call; a first frame gets the waits under way,
 * and the second is compared entry by entry.
 */
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace {

std::vector<std::string> g_trace;

struct Hooks : eng::Subsystem {
    void PhysicsStep(float) override { g_trace.push_back("simulate"); }
    void Input() override { g_trace.push_back("input"); }
    void Render() override { g_trace.push_back("render"); }
    void EndOfFrame() override { g_trace.push_back("subsystem end"); }
};

struct Tracer : eng::Component {
    void Start() override {
        g_trace.push_back("Start");
        StartRoutine("due", Due());
        StartRoutine("end", End());
        // Longer than the first frame of 0.01 s, so the call falls due in the traced frame of 0.02
        // s.
        Invoke("call", 0.015f, [] { g_trace.push_back("invoke"); });
    }
    void FixedUpdate() override { g_trace.push_back("FixedUpdate"); }
    void Update() override { g_trace.push_back("Update"); }
    void LateUpdate() override { g_trace.push_back("LateUpdate"); }
    void OnDestroy() override { g_trace.push_back("destroy"); }
    eng::Routine Due() {
        co_await eng::NextFrame();
        g_trace.push_back("routine");
    }
    eng::Routine End() {
        for (;;) {
            co_await eng::EndOfFrame();
            g_trace.push_back("end of frame");
        }
    }
};

class FrameOrder : public test::EngineTest {};

TEST_F(FrameOrder, PhasesRunInTheDocumentedOrder) {
    Hooks hooks;
    engine->AddSubsystem(hooks);
    auto& go = eng::GameObject::Create("t");
    go.AddComponent<Tracer>();
    Frame(0.01f);  // Start runs; routines begin waiting
    g_trace.clear();
    // Requested before the frame, yet "destroy" comes last in the trace because destruction waits
    // for the frame's end.
    eng::Destroy(go);
    Frame(0.02f);
    std::vector<std::string> expect{"FixedUpdate", "simulate", "input",        "Update",
                                    "routine",     "invoke",   "LateUpdate",   "render",
                                    "end of frame", "subsystem end", "destroy"};
    EXPECT_EQ(g_trace, expect);
    // hooks is a local while the engine belongs to the fixture, so it must be taken out before it
    // goes out of scope.
    engine->RemoveSubsystem(hooks);
}

}  // namespace
