// The frame's destruction runs every OnDestroy before it frees anything, so a
// dying object may still tell its children, or objects dying beside it.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace {

// Records destroy calls, goodbyes and frees in the order they happen. It is a global, so
// destructors can still write to it after their scene is gone.
std::vector<std::string> g_trace;

struct Seat : eng::Component {
    std::string id;
    // Written through the coach's plain pointer, so the goodbye really touches the seat's memory
    // and does not just add a line.
    bool told = false;
    void OnDestroy() override { g_trace.push_back(id + ".OnDestroy"); }
    ~Seat() override { g_trace.push_back(id + ".freed"); }
};

// Holds plain pointers to its seats (as game code often does) and tells them
// goodbye from its own OnDestroy, which runs after theirs.
struct Coach : eng::Component {
    std::vector<Seat*> seats;
    Seat* neighbour = nullptr;  // a seat of another coach dying in the same frame
    void OnDestroy() override {
        g_trace.push_back("coach.OnDestroy");
        for (Seat* s : seats) {
            s->told = true;
            g_trace.push_back("coach tells " + s->id);
        }
        // The neighbour is no child of the coach, so reading its id here tests that frees also
        // wait for objects destroyed by a separate call.
        if (neighbour) g_trace.push_back("coach tells " + neighbour->id);
    }
    ~Coach() override { g_trace.push_back("coach.freed"); }
};

class Teardown : public test::EngineTest {
protected:
    Teardown() { g_trace.clear(); }

    // Walks the trace once. From the first free onwards, no line may be an OnDestroy or a goodbye:
    // seat.OnDestroy, seat.freed, coach.OnDestroy would fail on its third line. The last check
    // keeps a trace without frees from passing.
    static void ExpectEveryOnDestroyBeforeAnyFree() {
        bool freed = false;
        for (const std::string& line : g_trace) {
            if (line.find(".freed") != std::string::npos) freed = true;
            if (!freed) continue;
            EXPECT_EQ(line.find(".OnDestroy"), std::string::npos) << line << " ran after a free";
            EXPECT_EQ(line.find("tells"), std::string::npos) << line << " ran after a free";
        }
        EXPECT_TRUE(freed);
    }
};

TEST_F(Teardown, ADyingParentTellsItsChildrenBeforeAnythingIsFreed) {
    auto& coach = eng::GameObject::Create("Coach");
    Coach& c = coach.AddComponent<Coach>();
    for (const char* id : {"front", "back"}) {
        Seat& s = eng::GameObject::Create(id, &coach.transform()).AddComponent<Seat>();
        s.id = id;
        c.seats.push_back(&s);
    }
    auto& other = eng::GameObject::Create("Other");
    Seat& neighbour = other.AddComponent<Seat>();
    neighbour.id = "other";
    c.neighbour = &neighbour;

    // Destroyed before the coach, so its seat has already had its OnDestroy when the coach reads
    // it, yet must not be freed.
    eng::Destroy(other);
    eng::Destroy(coach);
    Frame();
    // Children before their parent, as before; the frees come after all of them.
    std::vector<std::string> onDestroys;
    for (const auto& line : g_trace)
        if (line.find(".OnDestroy") != std::string::npos) onDestroys.push_back(line);
    // The order follows the Destroy calls, and within the coach's tree the children come in the
    // order they were made, then the coach.
    EXPECT_EQ(onDestroys, (std::vector<std::string>{"other.OnDestroy", "front.OnDestroy", "back.OnDestroy",
                                                    "coach.OnDestroy"}));
    ExpectEveryOnDestroyBeforeAnyFree();
    EXPECT_EQ(eng::GameObject::Find("Coach"), nullptr);
    EXPECT_EQ(eng::GameObject::Find("front"), nullptr);
}

TEST_F(Teardown, AnUnloadedSceneRunsEveryOnDestroyBeforeFreeingAny) {
    eng::SceneManager::Register("TeardownDepot", [](eng::Scene&) {
        auto& coach = eng::GameObject::Create("Coach");
        Coach& c = coach.AddComponent<Coach>();
        Seat& s = eng::GameObject::Create("Seat", &coach.transform()).AddComponent<Seat>();
        s.id = "seat";
        c.seats.push_back(&s);
    });
    eng::SceneManager::LoadScene("TeardownDepot", eng::LoadSceneMode::Additive);
    // The scene has to be loaded before its unload can be tested; nothing has been destroyed up to
    // here.
    Frame();
    eng::SceneManager::UnloadSceneAsync("TeardownDepot");
    Frame();
    ExpectEveryOnDestroyBeforeAnyFree();
    // The order check alone would pass if the coach had told nobody, so the goodbye is looked for
    // by itself.
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "coach tells seat"), g_trace.end());
}

TEST_F(Teardown, ARefToADyingChildStillReadsDuringTheParentsOnDestroy) {
    struct Holder : eng::Component {
        eng::Ref<Seat> seat;
        // Runs after the child's own OnDestroy, and the reference must still lead to the seat. It
        // would read none only once the seat is gone.
        void OnDestroy() override { g_trace.push_back(seat ? "holder sees " + seat->id : "holder sees none"); }
    };
    auto& root = eng::GameObject::Create("Root");
    Holder& h = root.AddComponent<Holder>();
    Seat& seat = eng::GameObject::Create("Seat", &root.transform()).AddComponent<Seat>();
    seat.id = "seat";
    h.seat = &seat;
    // A copy held outside the component, because h itself is freed during the Frame and cannot be
    // asked afterwards.
    eng::Ref<Seat> outside = h.seat;
    eng::Destroy(root);
    Frame();
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "holder sees seat"), g_trace.end());
    EXPECT_FALSE(outside) << "freed after the destruction";
}

TEST_F(Teardown, AChildMadeUnderADyingObjectInItsOnDestroyGoesToo) {
    struct Wreck : eng::Component {
        // Adds a child to an object whose destruction is already under way. The same pass has to
        // take it too, or it would be left under a freed parent.
        void OnDestroy() override { eng::GameObject::Create("Debris", &transform()).AddComponent<Seat>().id = "debris"; }
    };
    auto& car = eng::GameObject::Create("Car");
    car.AddComponent<Wreck>();
    eng::Destroy(car);
    Frame();
    EXPECT_EQ(eng::GameObject::Find("Car"), nullptr);
    EXPECT_EQ(eng::GameObject::Find("Debris"), nullptr);
    // Looking the name up would miss an object that is merely hidden; the trace shows that the new
    // seat was really freed, and within the same frame.
    EXPECT_NE(std::find(g_trace.begin(), g_trace.end(), "debris.freed"), g_trace.end());
}

TEST_F(Teardown, AStreamedUnloadFreesItsMemoryOverFramesButItsObjectsAreGoneAtOnce) {
    constexpr int kSeats = 2000;
    // Static because a member function of a local struct cannot use an ordinary local of the
    // enclosing function. It keeps its value if the test runs again in the same process, hence the
    // reset.
    static int freed;
    freed = 0;
    struct Bench : eng::Component {
        ~Bench() override { ++freed; }
    };
    eng::SceneManager::Register("TeardownStand", [](eng::Scene&) {
        for (int i = 0; i < kSeats; ++i) eng::GameObject::Create("Bench").AddComponent<Bench>();
    });
    eng::SceneManager::LoadScene("TeardownStand", eng::LoadSceneMode::Additive);
    Frame();
    // Follows one bench through the unload. The lookup gives null when nothing is found, so the
    // reference is checked before anything depends on it.
    eng::Ref<Bench> first(eng::FindObjectOfType<Bench>());
    ASSERT_TRUE(first);
    eng::SceneManager::SetLoadBudget(0.0f);  // no time to spare: the least freeing a frame
    eng::SceneManager::UnloadSceneAsync("TeardownStand");
    Frame();
    EXPECT_EQ(eng::SceneManager::GetSceneByName("TeardownStand"), nullptr);
    EXPECT_FALSE(first) << "gone for every reference, though maybe not yet freed";
    // Passing true counts inactive objects as well, so benches waiting to be freed must be hidden
    // from this search too.
    EXPECT_EQ(eng::FindObjectOfType<Bench>(true), nullptr);
    EXPECT_GT(freed, 0);
    EXPECT_LT(freed, kSeats) << "freeing is spread over frames";
    // At most 100 more frames for fewer than 2000 benches, so even with no budget the freeing has
    // to average about 20 a frame.
    for (int frame = 0; frame < 100 && freed < kSeats; ++frame) Frame();
    EXPECT_EQ(freed, kSeats);
}

}  // namespace
