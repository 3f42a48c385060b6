// Action-list entries given as data: "OnArrive calls Populate on ../Stop".
// They are scene-wired, they call through the registered operation with its
// argument, they never reach a destroyed target, and a bad entry says why.
#include "engine_kinds/KindsFixture.h"

namespace {

using kinds_test::KindsTest;
using kinds_test::Probe;
using kinds_test::Stop;
using nlohmann::json;

// Builds Probes whose lists come from JSON, on top of the Depot, Stop, Lamp and Bus scene of
// KindsTest.
class ActionDataTest : public KindsTest {
protected:
    // A probe on a child of the depot, so relative paths have somewhere to go.
    Probe& ProbeWith(const json& onArrive) {
        eng::GameObject& o = eng::GameObject::Create("Gate", &depot->transform());
        const auto made = eng::ComponentKinds::Create(o, "Probe", {{"onArrive", onArrive}});
        // EXPECT rather than ASSERT, because a fatal assertion returns void and this function
        // returns a reference. The message reads the first error only if there is one.
        EXPECT_TRUE(made.ok()) << (made.errors.empty() ? "" : made.errors.front());
        return static_cast<Probe&>(*made.component);
    }
};

TEST_F(ActionDataTest, EntriesCallTheirOperationWithTheArgumentInOrder) {
    // Stop is named both relative to Gate and from the scene root, Stop.Light picks the operation
    // by kind, the whole number 2 is accepted for a float, and the last entry's parent path
    // reaches the Stop on Depot itself.
    Probe& p = ProbeWith(json::array({
        {{"target", "../Stop"}, {"operation", "Populate"}},
        {{"target", "Depot/Stop"}, {"operation", "Say"}, {"argument", "Terminal"}},
        {{"target", "../Stop"}, {"operation", "SetDelay"}, {"argument", 2}},
        {{"target", "../Stop"}, {"operation", "Stop.Light"}, {"argument", true}},
        {{"target", "../Stop"}, {"operation", "Add"}, {"argument", 10}},
        {{"target", ".."}, {"operation", "Horn"}},
    }));
    // Loading the list calls nothing; the operations run on Invoke.
    EXPECT_EQ(stop->populated, 0);
    p.onArrive.Invoke();
    // Populate adds 1 and Add adds 10, both on the same Stop.
    EXPECT_EQ(stop->populated, 11);
    EXPECT_EQ(stop->said, std::vector<std::string>{"Terminal"});
    EXPECT_FLOAT_EQ(stop->lastDelay, 2.0f);
    EXPECT_TRUE(stop->lit);
    EXPECT_EQ(Stop::horns, 1);
    EXPECT_EQ(p.onArrive.GetPersistentEventCount(), 6u);
}

TEST_F(ActionDataTest, DataEntriesAreSceneWiredSoRemoveAllListenersKeepsThem) {
    Probe& p = ProbeWith(json::array({{{"target", "../Stop"}, {"operation", "Populate"}}}));
    int byCode = 0;
    p.onArrive.AddListener([&byCode] { ++byCode; });
    p.onArrive.RemoveAllListeners();
    p.onArrive.Invoke();
    EXPECT_EQ(stop->populated, 1);
    // The listener added by code is gone, while the entry from data still ran.
    EXPECT_EQ(byCode, 0);
}

TEST_F(ActionDataTest, SetActiveWorksOnAnyObjectAndListsWithArgumentsIgnoreThem) {
    eng::GameObject& o = eng::GameObject::Create("Counter", &depot->transform());
    // Lamp has no components, so SetActive here belongs to the object rather than to a registered
    // kind.
    const auto made = eng::ComponentKinds::Create(
        o, "Probe",
        {{"onArrive", json::array({{{"target", "../Lamp"}, {"operation", "SetActive"}, {"argument", false}}})},
         {"onCount", json::array({{{"target", "../Stop"}, {"operation", "Populate"}}})}});
    ASSERT_TRUE(made.ok());
    auto& p = static_cast<Probe&>(*made.component);
    p.onArrive.Invoke();
    EXPECT_FALSE(lamp->activeSelf());
    // The list passes 42, but Populate takes no argument, so the value is dropped and the count
    // goes up by 1.
    p.onCount.Invoke(42);
    EXPECT_EQ(stop->populated, 1);
}

TEST_F(ActionDataTest, ADestroyedTargetIsNeverCalled) {
    Probe& p = ProbeWith(json::array({{{"target", "../Stop"}, {"operation", "Horn"}}}));
    p.onArrive.Invoke();
    ASSERT_EQ(Stop::horns, 1);
    eng::Destroy(*stopObject);
    // Gives the destruction a frame to complete. horns is static, so it can still be read once the
    // Stop is gone.
    Frame();
    p.onArrive.Invoke();
    EXPECT_EQ(Stop::horns, 1);
}

TEST_F(ActionDataTest, EntriesAreWrittenBackAsGiven) {
    const json entries = json::array({
        {{"target", "../Stop"}, {"operation", "Populate"}},
        {{"target", "../Stop"}, {"operation", "SetDelay"}, {"argument", 2.5f}},
        {{"target", "Depot/Stop"}, {"operation", "Say"}, {"argument", "Halte"}},
    });
    Probe& p = ProbeWith(entries);
    // The third entry keeps its absolute path and the others their relative ones. 2.5 is exact in
    // binary, so the float compares equal after the round trip.
    EXPECT_EQ(eng::ComponentKinds::WriteFields(p)["onArrive"], entries);
}

// name labels the case in failure output, and reason is a piece of text the error has to contain.
struct BadEntry {
    const char* name;
    json entry;
    const char* reason;
};

TEST_F(ActionDataTest, ABadEntryIsRefusedWithItsReasonAndNoEntryOfTheListIsAdded) {
    const BadEntry cases[] = {
        {"not an object", "Populate", "expected {\"target\": path"},
        {"no operation", {{"target", "../Stop"}}, "expected {\"target\": path"},
        {"missing target", {{"target", "../Bus"}, {"operation", "Populate"}}, "no object at \"../Bus\""},
        {"unknown operation", {{"target", "../Stop"}, {"operation", "Depopulate"}},
         "no component of Depot/Stop has an operation named Depopulate"},
        {"unknown kind", {{"target", "../Stop"}, {"operation", "Tram.Populate"}}, "no component kind named Tram"},
        {"kind not on target", {{"target", "../Lamp"}, {"operation", "Stop.Populate"}}, "Depot/Lamp has no Stop"},
        {"argument not taken", {{"target", "../Stop"}, {"operation", "Populate"}, {"argument", 1}},
         "Populate takes no argument, got 1"},
        {"argument missing", {{"target", "../Stop"}, {"operation", "Say"}}, "Say takes a string, got none"},
        {"fraction for a whole number", {{"target", "../Stop"}, {"operation", "Add"}, {"argument", 1.5}},
         "Add takes a whole number, got 1.5"},
        {"SetActive without a flag", {{"target", "../Lamp"}, {"operation", "SetActive"}}, "SetActive takes true or false"},
    };
    for (const BadEntry& c : cases) {
        SCOPED_TRACE(c.name);
        eng::GameObject& o = eng::GameObject::Create("Gate", &depot->transform());
        // A good entry goes first, so the bad one is action 1 counting from 0, and an empty list
        // afterwards shows that the good one was not kept either.
        const json list = json::array({{{"target", "../Stop"}, {"operation", "Populate"}}, c.entry});
        const auto made = eng::ComponentKinds::Create(o, "Probe", {{"onArrive", list}});
        ASSERT_EQ(made.errors.size(), 1u);
        const std::string& e = made.errors.front();
        // Each pass adds another Gate under Depot, so this looks for part of the text: a path such
        // as Depot/Gate[1] would match too.
        EXPECT_NE(e.find("Probe on Depot/Gate"), std::string::npos) << e;
        EXPECT_NE(e.find("field onArrive (actions): action 1: "), std::string::npos) << e;
        EXPECT_NE(e.find(c.reason), std::string::npos) << e;
        // The component is still built; only its list stays empty.
        auto& p = static_cast<Probe&>(*made.component);
        EXPECT_EQ(p.onArrive.count(), 0u);
    }
}

}  // namespace
