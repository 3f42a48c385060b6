// A warm frame must not allocate: this program counts every operator new.

#include <vector>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

#include "support/CountingAllocator.h"

namespace {

struct Spinner : eng::Component {
    float angle = 0;
    void Update() override { angle += eng::Time::deltaTime; }
    void FixedUpdate() override { angle -= 0.001f; }
};

// Keeps several kinds of routine wait and a repeating call in flight, so a steady frame exercises
// timers, predicates and event raising together.
struct Busy : eng::Component {
    int ticks = 0;
    bool flag = false;
    eng::Event<int>* onTick = nullptr;
    void Start() override {
        StartRoutine("long", Long());
        StartRoutine("loop", Loop());
        // The lambda reads onTick when it fires, not here, so the pointer has to be set before the
        // first call at 0.1 s.
        InvokeRepeating("Tick", 0.1f, 0.1f, [this] { onTick->Invoke(++ticks); });
    }
    // Waits far longer than the 3 simulated seconds of the test, so this routine stays suspended
    // throughout.
    eng::Routine Long() { co_await eng::Wait(1000.0f); }
    eng::Routine Loop() {
        for (;;) {
            co_await eng::Wait(0.05f);
            // flag stays false in this test, so the predicate holds as soon as it is checked.
            co_await eng::WaitUntil([this] { return !flag; });
            co_await eng::NextFrame();
            co_await eng::EndOfFrame();
        }
    }
};

struct Counter {
    int sum = 0;
    void On(int v) { sum += v; }
};

class WarmFrame : public test::EngineTest {};

TEST_F(WarmFrame, AllocatesNothing) {
    eng::Event<int> onTick;
    Counter counter;
    onTick.Add(&counter, &Counter::On);
    // 100 objects with 100 Spinners each give 10,000 updating components, and 100 + 1000 Busy ones
    // run the routines.
    for (int i = 0; i < 100; ++i) {
        auto& go = eng::GameObject::Create("obj");
        for (int j = 0; j < 100; ++j) go.AddComponent<Spinner>();
        auto& busy = go.AddComponent<Busy>();
        busy.onTick = &onTick;
    }
    for (int i = 0; i < 1000; ++i) {
        auto& b = eng::GameObject::Create("waiter").AddComponent<Busy>();
        b.onTick = &onTick;
    }
    Advance(1.0);  // warm up: lists, records and pools reach their size

    long before = g_allocations.load();
    Advance(2.0);
    EXPECT_EQ(g_allocations.load() - before, 0);
    // Shows that ticks did reach the counter, so the zero is not the result of an idle scene.
    EXPECT_GT(counter.sum, 0);
}

}  // namespace

namespace {

// Outlives each test, so the test that uses it clears it before and after, which keeps listeners
// from leaking into another run.
eng::Event<int> g_onStep;

// Never takes itself off: the event watches it.
struct StepListener : eng::Component {
    int heard = 0;
    void Awake() override { g_onStep.Add(this, &StepListener::Hear); }
    void Hear(int) { ++heard; }
};

struct StepRaiser : eng::Component {
    void Update() override { g_onStep.Invoke(1); }
};

TEST_F(WarmFrame, RaisingToWatchedComponentsAllocatesNothing) {
    g_onStep.Clear();
    std::vector<StepListener*> listeners;
    for (int i = 0; i < 100; ++i) listeners.push_back(&eng::GameObject::Create("ear").AddComponent<StepListener>());
    eng::GameObject::Create("raiser").AddComponent<StepRaiser>();
    Advance(0.5);

    long before = g_allocations.load();
    Advance(1.0);
    EXPECT_EQ(g_allocations.load() - before, 0);

    // One listener goes: it is dropped (that may allocate once), and raising
    // is free again after.
    eng::Destroy(listeners.back()->gameObject());
    Advance(0.5);
    // Of 100 listeners one was destroyed, and it left the event during that half second without an
    // explicit removal.
    EXPECT_EQ(g_onStep.count(), 99u);
    before = g_allocations.load();
    Advance(1.0);
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(listeners.front()->heard, 0);
    g_onStep.Clear();
}

}  // namespace
