/*
 * Checks a reference to a member of a component, which must read as none once the owning component
 * is gone. It also separates a reference that was never set, or was reset, from one whose owner
 * has died: only the latter counts as expired.
 */
#include "platform/engine/ActionList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MemberRef.h"
#include "support/EngineFixture.h"

namespace {

// A stop that owns the actions a bus door may run.
struct Stop : eng::Component {
    eng::ActionList onDoor;
};

class MemberRefs : public test::EngineTest {};

TEST_F(MemberRefs, ReadTheMemberWhileTheOwnerLivesAndNoneOnceItIsGone) {
    struct Case {
        const char* how;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*destroy)(Stop& owner);
    } cases[] = {
        {"owner component destroyed", [](Stop& s) { eng::Destroy(s); }},
        {"owner's object destroyed", [](Stop& s) { eng::Destroy(s.gameObject()); }},
        {"owner's parent destroyed", [](Stop& s) { eng::Destroy(s.transform().parent()->gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto& map = eng::GameObject::Create("Map");
        Stop& stop = eng::GameObject::Create("Halte", &map.transform()).AddComponent<Stop>();
        eng::MemberRef<eng::ActionList> doorActions(stop, stop.onDoor);
        EXPECT_EQ(doorActions.get(), &stop.onDoor);
        EXPECT_FALSE(doorActions.expired());
        c.destroy(stop);
        Frame();
        EXPECT_FALSE(doorActions);
        EXPECT_EQ(doorActions.get(), nullptr);
        EXPECT_TRUE(doorActions.expired()) << "set once, and its owner is gone";
        // The map outlives the first two cases but not the third, so it is looked up again and
        // removed only if found, leaving no "Map" for the next round.
        eng::Ref<eng::GameObject> mapLeft(eng::GameObject::Find("Map"));
        if (mapLeft) eng::Destroy(*mapLeft);
        Frame();
    }
}

TEST_F(MemberRefs, AnEmptyReferenceIsNotExpired) {
    eng::MemberRef<eng::ActionList> none;
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.expired());
    auto& stop = eng::GameObject::Create("Halte").AddComponent<Stop>();
    eng::MemberRef<eng::ActionList> set(stop, stop.onDoor);
    set.reset();
    EXPECT_FALSE(set.expired());
}

TEST_F(MemberRefs, OutliveTheEngine) {
    auto& stop = eng::GameObject::Create("Halte").AddComponent<Stop>();
    eng::MemberRef<eng::ActionList> doorActions(stop, stop.onDoor);
    // Takes the stop down with the engine, so from here only doorActions may be used, not stop.
    engine.reset();
    EXPECT_FALSE(doorActions);
    // Puts an engine back so the fixture is not left holding null.
    engine = std::make_unique<eng::Engine>();
}

}  // namespace
