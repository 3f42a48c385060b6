// The telolet crowds: a group chants while the bus is near, cheers at a
// telolet heard while it chants and counts that cheer once into the trip;
// traffic buses answer a telolet with one of their melodies but the last.
#include <set>
#include <string>
#include <vector>

#include "core/AITelolet.h"
#include "core/BusFixture.h"
#include "core/NPCAnimation.h"
#include "core/TeloletGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/ParkedBus.h"
#include "scenes/SceneKinds.h"
#include "world/map/CrowdBinder.h"

namespace {

using game::AITelolet;
using game::BusElementAssistant;
using game::TeloletGroup;

// Builds a real crowd or answering bus beside the fixture's bus, honks, and judges the result by
// the sounds played, the animator states and the bus's telolet count. Telolet supplies the crowd
// and the honk; AnsweringBus derives from it and adds a traffic bus. The sound log and the count
// outlive a single step, so tests that loop over cases clear what they compare before each honk.
// Moving the bus is followed by a short advance, because zones notice it only in a physics step.
class Telolet : public test::BusTest {
protected:
    static constexpr eng::Vector3 kCrowdAt{0.0f, 0.0f, 60.0f};
    static constexpr float kPhysicsSees = 0.1f;  // seconds for a trigger to report

    void SetUp() override {
        scenes::RegisterKinds();
        BuildBus();
        AddShell();
        // Far from the crowd, whose zone starts near z = 45, so a chant begins only when a test
        // activates the group or drives the bus in.
        busObject->transform().SetPosition({0.0f, 0.0f, -100.0f});
        Frame();
    }

    // A crowd as a map places it: children along the kerb, the zone on the lane.
    TeloletGroup& BuildCrowd(int children = 4, eng::Vector3 at = kCrowdAt) {
        // Created inactive and switched on at the end, so the zone, its box and the bound group
        // are complete before they wake.
        auto& crowd = eng::GameObject::Create("bocah", nullptr, false);
        crowd.transform().SetPosition(at);
        auto& zone = eng::GameObject::Create("Zone", &crowd.transform());
        zone.transform().SetLocalPosition({-5.0f, 0.0f, 0.0f});
        auto& box = zone.AddComponent<eng::BoxCollider>();
        box.isTrigger = true;
        box.size = {8.0f, 4.0f, 30.0f};
        box.center = {0.0f, 2.0f, 0.0f};
        game::map::CrowdBinder::Bind(crowd, zone, children, -90.0f);
        crowd.SetActive(true);
        // Bind puts the group on the zone object, not on the crowd root, so the root is reached
        // through the group's parent.
        return *zone.GetComponent<TeloletGroup>();
    }
    void Honk() { bus->Telolet1On(); }
    // Counts cheers since the sound log was last cleared, not since the group was built.
    int cheers() { return sounds().Count(TeloletGroup::kCheer); }
    static bool Chanting(const TeloletGroup& g) { return g.audio && g.audio->isPlaying(); }
};

// Two rules meet in this table: a telolet counts only during a chant, and a group pays once. In
// the first row the cheer ends the chant, so the second honk finds nobody chanting; in the fifth,
// the group chants again but has already paid, so the honk neither adds to the count nor stops the
// chant.
TEST_F(Telolet, AGroupCheersOnceForTheTeloletsItHearsWhileChanting) {
    // Inside this test the enumerator Telolet hides the fixture class of the same name, so the
    // name means a step here.
    enum Step { Activate, Boo, Telolet };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int cheers;
        bool chantingAfter;
    } cases[] = {
        {"two telolets during one chant", {Activate, Telolet, Telolet}, 1, false},
        {"a telolet before the group was activated", {Telolet}, 0, false},
        {"activate, boo, activate, telolet", {Activate, Boo, Activate, Telolet}, 1, false},
        {"boo silences with no cheer", {Activate, Boo, Telolet}, 0, false},
        {"a second chant after the cheer pays nothing and goes on", {Activate, Telolet, Activate, Telolet}, 1, true},
        {"until boo", {Activate, Telolet, Activate, Telolet, Boo}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TeloletGroup& group = BuildCrowd();
        Frame();
        // The bus is shared by all rows, so its count would otherwise carry one row's cheer into
        // the next.
        bus->teloletCount = 0;
        sounds().Clear();
        for (Step s : c.steps) {
            if (s == Activate) group.Activate();
            if (s == Boo) group.Boo();
            if (s == Telolet) Honk();
            Frame();
        }
        EXPECT_EQ(BusElementAssistant::TeloletCount(), c.cheers);
        EXPECT_EQ(cheers(), c.cheers);
        EXPECT_EQ(Chanting(group), c.chantingAfter);
        EXPECT_EQ(group.isActive, c.chantingAfter);
        // The group sits on the zone child; destroying just its own object would leave the crowd
        // root standing for the next row.
        eng::Destroy(group.transform().parent()->gameObject());
        Frame();
    }
}

TEST_F(Telolet, TheBusDrivingInStartsTheChantAndLeavingSilencesIt) {
    TeloletGroup& group = BuildCrowd(5);
    ASSERT_EQ(group.crowd.size(), 5u);
    // The bus lands at (-5, 0, 60), the middle of the zone, which spans z 45 to 75.
    busObject->transform().SetPosition(kCrowdAt + eng::Vector3(-5.0f, 0.0f, 0.0f));
    Advance(kPhysicsSees);
    EXPECT_TRUE(group.isActive);
    EXPECT_TRUE(Chanting(group));
    // The children wave at the bus and turn to watch it.
    for (auto& child : group.crowd) {
        auto* anim = child->GetComponent<eng::Animator>();
        ASSERT_TRUE(anim);
        // So soon after entry the wave may still be blending in, so it is accepted as either the
        // next or the current state.
        EXPECT_TRUE(anim->GetNextState().IsName("Wave") || anim->GetCurrentState().IsName("Wave"));
    }
    // This puts the bus at z = 100, 25 beyond the zone's end. A forward z above 0.7 then means a
    // child is turned to within about 45 degrees of straight up the road.
    busObject->transform().SetPosition(kCrowdAt + eng::Vector3(-5.0f, 0.0f, 40.0f));
    Advance(kPhysicsSees);
    for (auto& child : group.crowd)
        EXPECT_GT(child->transform().forward().z, 0.7f) << "looks up the road after the bus";
    busObject->transform().SetPosition({0.0f, 0.0f, -100.0f});
    Advance(kPhysicsSees);
    EXPECT_FALSE(group.isActive);
    EXPECT_FALSE(Chanting(group));
    EXPECT_EQ(BusElementAssistant::TeloletCount(), 0) << "driving past in silence earns nothing";
}

TEST_F(Telolet, TheCheerIsHeardFromTheCrowdAndTheChildrenJumpThenStand) {
    TeloletGroup& group = BuildCrowd(3);
    group.Activate();
    Frame();
    Honk();
    Frame();
    const eng::PlayedSound* cheer = sounds().Last(TeloletGroup::kCheer);
    ASSERT_TRUE(cheer);
    EXPECT_TRUE(cheer->positional);
    EXPECT_NEAR(eng::Distance(cheer->position, group.transform().position()), 0.0f, 0.01f);
    Advance(0.5);
    EXPECT_TRUE(group.crowd[0]->GetComponent<eng::Animator>()->GetCurrentState().IsName("Cheer"));
    // Together with the half second above, this reaches 0.5 s past the cheer's length, leaving
    // time for the blend back to idle.
    Advance(TeloletGroup::kCheerSeconds);
    EXPECT_TRUE(group.crowd[0]->GetComponent<eng::Animator>()->GetCurrentState().IsName("Idle"));
}

// Switching the group off and on clears giveBonus, so each pass pays as if the group were new;
// without it the count would stay at 1, as in the repeated-chant row above. Ten cheers give 1000,
// which is 100 apiece.
TEST_F(Telolet, AGroupEnabledAgainPaysAgainAndTenCheersAddAThousand) {
    TeloletGroup& group = BuildCrowd();
    for (int trip = 0; trip < 10; ++trip) {
        group.Activate();
        Honk();
        group.gameObject().SetActive(false);  // the city's part streamed out and in again
        group.gameObject().SetActive(true);
        EXPECT_FALSE(group.giveBonus);
    }
    EXPECT_EQ(BusElementAssistant::TeloletCount(), 10);
    EXPECT_EQ(BusElementAssistant::TeloletBonus(), 1000);
}

class AnsweringBus : public Telolet {
protected:
    AITelolet& BuildTrafficBus(std::vector<std::string> melodies) {
        auto& o = eng::GameObject::Create("TrafficBus");
        auto& source = o.AddComponent<eng::AudioSource>();
        source.playOnAwake = false;
        auto& answer = o.AddComponent<AITelolet>();
        answer.audio = source;
        answer.telolet = std::move(melodies);
        return answer;
    }
};

// The checks at 0.9 s and 1.1 s after the honk bracket the one-second delay. The log is not
// cleared between them, so the count for the last melody covers the whole 1.1 s.
TEST_F(AnsweringBus, ATrafficBusAnswersASecondLaterNeverWithItsLastMelody) {
    AITelolet& answer = BuildTrafficBus({"Telolet-4", "Telolet-9", "Telolet-12"});
    answer.CanTelolet(true);
    std::set<std::string> heard;
    // With an even, independent pick between two melodies, 30 honks would miss one of them about
    // twice in a billion runs, so the check on heard is practically stable.
    for (int honk = 0; honk < 30; ++honk) {
        sounds().Clear();
        Honk();
        Advance(0.9);
        EXPECT_EQ(sounds().Count("Telolet-4") + sounds().Count("Telolet-9"), 0) << "not before a second";
        Advance(0.2);
        const int answers = sounds().Count("Telolet-4") + sounds().Count("Telolet-9");
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(sounds().Count("Telolet-12"), 0);
        for (const char* m : {"Telolet-4", "Telolet-9"})
            if (sounds().Count(m)) heard.insert(m);
    }
    EXPECT_EQ(heard.size(), 2u) << "both of its first two melodies come up";
}

// With two melodies and the last one excluded, Telolet-4 is the sole possible answer, so the
// expected counts are exact despite the random pick.
TEST_F(AnsweringBus, ABusAnswersOnlyWhileItMayAndOncePerTelolet) {
    AITelolet& answer = BuildTrafficBus({"Telolet-4", "Telolet-9"});
    struct Case {
        const char* what;
        std::vector<bool> switches;
        int answers;
    } cases[] = {
        {"never allowed", {}, 0},
        {"allowed", {true}, 1},
        {"allowed twice still answers once", {true, true}, 1},
        {"allowed, then not", {true, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from not allowed, so a permission left by the row before cannot answer;
        // the first row has no switches and tests just this state.
        answer.CanTelolet(false);
        for (bool b : c.switches) answer.CanTelolet(b);
        sounds().Clear();
        Honk();
        Advance(1.2);
        EXPECT_EQ(sounds().Count("Telolet-4"), c.answers);
    }
}

// The parked bus stands at x = 30, so the player's bus is 20 units away in both near rows and
// about 202 in the far one. Earshot is pinned down only to somewhere between those distances. The
// third row shows that going out of range does not silence the parked bus for good.
TEST_F(AnsweringBus, AParkedBusAnswersWhileThePlayersBusIsWithinEarshot) {
    scenes::BuildParkedBus("ParkedCityBus", {30.0f, 0.0f, 0.0f}, 0.0f);
    auto answers = [this] {
        return sounds().Count("Telolet-4") + sounds().Count("Telolet-9") + sounds().Count("Telolet-12");
    };
    struct Case {
        const char* where;
        eng::Vector3 at;
        int answers;
    } cases[] = {{"near", {10.0f, 0.0f, 0.0f}, 1}, {"far", {0.0f, 0.0f, -200.0f}, 0}, {"near again", {30.0f, 0.0f, 20.0f}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        busObject->transform().SetPosition(c.at);
        // The honk has to wait for this step; without it the parked bus could still act on the
        // player's previous position.
        Advance(kPhysicsSees);
        sounds().Clear();
        Honk();
        Advance(1.2);
        EXPECT_EQ(answers(), c.answers);
        EXPECT_EQ(sounds().Count("Telolet-12"), 0);
    }
}

}  // namespace
