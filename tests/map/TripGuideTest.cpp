// The guide in Jakarta: it names the trip's first stop with its distance
// along the lanes, and at the stop it says why the door does not open (the
// bus the wrong way round) or that it can (press F), in the player's language.
#include <gtest/gtest.h>

#include <string>

#include "core/BusElementAssistant.h"
#include "core/HalteBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"
#include "scenes/SceneNames.h"
#include "scenes/TripGuide.h"
#include "scenes/TripPlanner.h"
#include "support/GameFixture.h"
#include "ui/LocalizationManager.h"
#include "ui/TripTexts.h"

namespace {

class TripGuideTest : public test::GameTest {
protected:
    scenes::TripGuide* Guide() {
        eng::GameObject* o = eng::GameObject::Find("TripGuide");
        return o ? o->GetComponent<scenes::TripGuide>() : nullptr;
    }
    // Stands the bus in the middle of the stop at `at`, heading `degrees` about y.
    void StandAt(const eng::Vector3& at, float degrees) {
        // Out of the zone first: a stop looks at a bus as it comes in.
        game::BusElementAssistant::SpawnBus(at + eng::Vector3(0.0f, 0.3f, -100.0f), eng::Quat::Euler({0.0f, 0.0f, 0.0f}));
        Advance(1.0);
        game::BusElementAssistant::SpawnBus(at + eng::Vector3(0.0f, 0.3f, 0.0f), eng::Quat::Euler({0.0f, degrees, 0.0f}));
        Advance(3.0);
    }
    std::string Hint() {
        scenes::TripGuide* guide = Guide();
        if (!guide || !guide->hintPanel || !guide->hintPanel->activeInHierarchy()) return {};
        return guide->hint->text;
    }
};

TEST_F(TripGuideTest, ItNamesTheNextStopAndSaysWhyTheDoorDoesNotOpenThere) {
    ASSERT_TRUE(eng::SceneManager::LoadScene(scenes::kFirstScene));
    Advance(1.0);
    ASSERT_TRUE(Guide());
    ASSERT_TRUE(scenes::TripPlanner::Instance && scenes::TripPlanner::Instance->Next());
    const scenes::TripPlanner::Target& first = *scenes::TripPlanner::Instance->Next();
    ASSERT_TRUE(first.zone && !first.terminal);
    const std::string name = first.name;
    const eng::Vector3 stop = first.zone->transform().position();
    EXPECT_NE(Guide()->label->text.find("Next stop: " + name), std::string::npos) << Guide()->label->text;
    EXPECT_NE(Guide()->label->text.find(" m"), std::string::npos) << "with the distance: " << Guide()->label->text;
    EXPECT_EQ(Hint(), "") << "nothing to say on the open road";

    // The stops of the way out of Kampung Rambutan stand by the northbound lane: facing south is the wrong side.
    StandAt(stop, 180.0f);
    EXPECT_EQ(Hint(), game::texts::kGuideWrongSide[0]);
    EXPECT_FALSE(game::BusElementAssistant::doorButtonShown);
    game::LocalizationManager::SetLocalization(game::LocalizationManager::kBahasa);
    Advance(1.0);
    EXPECT_EQ(Hint(), game::texts::kGuideWrongSide[1]);
    game::LocalizationManager::SetLocalization(game::LocalizationManager::kEnglish);

    StandAt(stop, 0.0f);
    EXPECT_TRUE(game::BusElementAssistant::doorButtonShown) << "the right way round, the stop offers the door";
    EXPECT_EQ(Hint(), game::texts::kGuideOpenDoor[0]);
}

}  // namespace
