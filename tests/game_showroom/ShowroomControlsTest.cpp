// The Showroom bus's buttons from the keys, as a player sees and hears them:
// lamp glass and beams, flashing indicators, the horn, the mirror view, and
// the language switch changing the texts on screen and in the world.
#include <gtest/gtest.h>

#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Projector.h"
#include "platform/render/WorldText.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarCamera.h"
#include "support/GameFixture.h"
#include "ui/LocalizationManager.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/StrobeLightController.h"
#include "vehicle/StroboController.h"

namespace {

using game::BusElementAssistant;

// Each test loads the Showroom scene, lets half a second pass, taps keys through Press, and reads
// the outcome from the bus instance, the scene's objects or the recorded sounds. Key state is
// global to the process, so it is reset both before and after a test; a key left held by a failed
// test would otherwise still be down in the next one.
class ShowroomControls : public test::GameTest {
protected:
    ShowroomControls() { eng::Input::Reset(); }
    ~ShowroomControls() override { eng::Input::Reset(); }

    // A tap lasts two frames: one with the key down and one after its release. The second frame
    // means two taps of the same key in a row have a frame between them in which the key is up.
    void Press(eng::KeyCode key) {
        eng::Input::FeedKeyDown(key);
        Frame();
        eng::Input::FeedKeyUp(key);
        Frame();
    }
    eng::RecordingAudioOutput& sounds() { return *eng::Audio::Sink(); }
    // Dereferences the instance unchecked, so call it only once a scene with the bus has loaded.
    BusElementAssistant& Bus() { return *BusElementAssistant::_Instance; }
};

TEST_F(ShowroomControls, LightsLightTheGlassAndThrowTheBeams) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    Advance(0.5);
    BusElementAssistant& bus = Bus();
    ASSERT_TRUE(bus.lights && bus.lightLeft && bus.lightRight && bus.lampMaterial);
    EXPECT_FALSE(bus.lights->activeSelf()) << "a drive starts with the lights off";
    EXPECT_EQ(bus.lampMaterial->GetTextureOffset("_MainTex").y, 0.0f);

    // L steps through three states: off, beams reaching 50, beams reaching 75, then off again. The
    // lamp glass follows by shifting its texture, with y at 0 when dark and 0.56 when lit.
    Press(eng::KeyCode::L);
    EXPECT_TRUE(bus.lights->activeInHierarchy());
    EXPECT_TRUE(bus.lightLeft->isActiveAndEnabled());
    EXPECT_EQ(bus.lightLeft->farClipPlane, 50.0f);
    // The signs of local x catch a left and right lamp that have been swapped.
    EXPECT_LT(bus.lightLeft->transform().localPosition().x, 0.0f);
    EXPECT_GT(bus.lightRight->transform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(bus.lampMaterial->GetTextureOffset("_MainTex").y, 0.56f);
    Press(eng::KeyCode::L);
    EXPECT_EQ(bus.lightRight->farClipPlane, 75.0f);
    Press(eng::KeyCode::L);
    EXPECT_FALSE(bus.lights->activeSelf());
    EXPECT_EQ(bus.lampMaterial->GetTextureOffset("_MainTex").y, 0.0f);
}

TEST_F(ShowroomControls, IndicatorsFlashAndClickUntilCancelled) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    Advance(0.5);
    BusElementAssistant& bus = Bus();
    ASSERT_TRUE(bus.seinKiri && bus.binarSeinKiri);
    auto* glow = bus.seinKiri->GetComponent<eng::MeshRenderer>();
    ASSERT_NE(glow, nullptr);

    Press(eng::KeyCode::Q);
    ASSERT_TRUE(bus.seinKiri->activeInHierarchy());
    // The indicator object stays active while it flashes and only its renderer switches, so
    // enabled() is what gets watched. Going on and going off each count as a change: three flashes
    // give about six, and the floor of four leaves room for where in the cycle the count starts.
    int changes = 0;
    bool was = glow->enabled();
    for (int frame = 0; frame < 120; ++frame) {  // two seconds
        Frame();
        if (glow->enabled() != was) ++changes;
        was = glow->enabled();
    }
    EXPECT_GE(changes, 4) << "about three flashes in two seconds";
    EXPECT_GE(sounds().Count("Winker_1"), 2);
    EXPECT_GE(sounds().Count("Winker_2"), 2);

    // Choosing the other side must put the first one out. The hazards then have to light both,
    // starting from only one side on.
    Press(eng::KeyCode::E);
    EXPECT_FALSE(bus.seinKiri->activeSelf());
    EXPECT_TRUE(bus.seinKanan->activeSelf());
    Press(eng::KeyCode::Z);
    EXPECT_TRUE(bus.seinKiri->activeSelf() && bus.seinKanan->activeSelf()) << "hazards flash both sides";
}

TEST_F(ShowroomControls, AFittedStrobeFlashesInItsPatternAndColour) {
    // The unlock and the choice of strobe 1 are stored before the scene loads. The same 1 is
    // expected below as the animator's variation and as the index into the colour list.
    eng::StoreFile::Default().save().Save(
        game::EasySaveManager::UnlockKey(game::EasySaveManager::UNLOCKED_STROBO, 1), true);
    game::EasySaveManager::SetUSED_STROBO(1);
    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    Advance(0.5);
    BusElementAssistant& bus = Bus();
    ASSERT_TRUE(bus.strobo && bus.stroboController);
    EXPECT_FALSE(bus.strobo->activeSelf());
    Press(eng::KeyCode::O);
    ASSERT_TRUE(bus.strobo->activeSelf());
    auto* patterns = bus.strobo->GetComponent<eng::Animator>();
    ASSERT_NE(patterns, nullptr);
    EXPECT_EQ(patterns->GetInteger(game::StroboController::kVariation), 1);
    EXPECT_EQ(bus.stroboController->strobeListMat->color, bus.stroboController->strobeListColor[1]);

    // Pattern 1 flashes both sides together: at some frame every lamp glows, at another none.
    const auto* lamps = bus.strobo->GetComponent<game::StrobeLightController>();
    ASSERT_NE(lamps, nullptr);
    // With no lamps, a dark frame would give 0 lit out of 0 and pass as all lit, so the count must
    // be above zero for the flash check to mean anything.
    ASSERT_GT(lamps->maxDecal, 0);
    bool allLit = false, allDark = false;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        const eng::ParticleSystem* glow = lamps->strobeParticles();
        // A lamp counts as lit when its particle's start colour has alpha above zero. A missing or
        // inactive particle system leaves the count at 0, which is a dark frame. Both flags hold
        // once set, so the two extremes may fall on different frames within the second.
        int lit = 0;
        if (glow && glow->gameObject().activeInHierarchy())
            for (const eng::Particle& p : glow->particles()) lit += p.startColor.a > 0 ? 1 : 0;
        allLit = allLit || lit == lamps->maxDecal;
        allDark = allDark || lit == 0;
    }
    EXPECT_TRUE(allLit);
    EXPECT_TRUE(allDark);
    Press(eng::KeyCode::O);
    EXPECT_FALSE(bus.strobo->activeSelf());
}

TEST_F(ShowroomControls, KeysSoundTheHornsAndShowTheMirrorInTheCabin) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    Advance(0.5);
    Press(eng::KeyCode::H);
    EXPECT_EQ(sounds().Count("Klakson-1"), 1);
    Press(eng::KeyCode::Alpha1);
    Press(eng::KeyCode::Alpha2);
    EXPECT_EQ(sounds().Count("Telolet-1"), 1);
    EXPECT_EQ(sounds().Count("Telolet-2"), 1);

    BusElementAssistant& bus = Bus();
    ASSERT_TRUE(bus.sideMirror && bus.cam);
    // The mirror setting is turned on before the cabin view is chosen, so that entering the cabin
    // shows the mirror. M must then both hide it and store the setting as off.
    game::EasySaveManager::SetSpion(true);
    bus.cam->SetView(eng::CarCamera::kCabin);
    EXPECT_TRUE(bus.sideMirror->activeSelf());
    Press(eng::KeyCode::M);  // the player turns the mirror view off, and it stays off
    EXPECT_FALSE(bus.sideMirror->activeSelf());
    EXPECT_FALSE(game::EasySaveManager::Spion());
}

TEST_F(ShowroomControls, TheWipersSwishInTheCabinAndTheIndicatorTicksEverywhere) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    Advance(0.5);
    BusElementAssistant& bus = Bus();
    // Wipers and indicator are switched on once and stay on through all the cases; only the camera
    // view changes between them.
    Press(eng::KeyCode::V);
    Press(eng::KeyCode::Q);
    struct Case {
        int32_t view;
        bool swish;
    } cases[] = {{eng::CarCamera::kThirdPerson, false}, {eng::CarCamera::kCabin, true}, {eng::CarCamera::kOrbit, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        bus.cam->SetView(c.view);
        // Cleared after the view changes, so the counts below belong to this view alone and not to
        // the one before.
        sounds().Clear();
        Advance(2.5);  // two sweeps of the wipers, three flashes of the indicator
        EXPECT_EQ(sounds().Count("Wiper_Up") > 0 && sounds().Count("Wiper_Down") > 0, c.swish);
        EXPECT_GE(sounds().Count("Winker_1"), 3);
        EXPECT_GE(sounds().Count("Winker_2"), 3);
    }
}

TEST_F(ShowroomControls, TheLanguageKeySwitchesTheTextsOnScreenAndInTheWorld) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    Advance(0.5);
    eng::GameObject* horn = eng::GameObject::Find("HornButton");
    eng::GameObject* bay = eng::GameObject::Find("BayLabel");
    ASSERT_TRUE(horn && bay);
    // Both labels are looked up once and read again after each key press, so the switch has to
    // change the texts of the live objects without the scene being loaded again.
    eng::Text* hornLabel = horn->GetComponentInChildren<eng::Text>();
    auto* bayLabel = bay->GetComponent<eng::WorldText>();
    ASSERT_TRUE(hornLabel && bayLabel);
    EXPECT_EQ(hornLabel->text, "Horn");
    EXPECT_EQ(bayLabel->text, "Bay 1");

    Press(eng::KeyCode::F2);
    EXPECT_EQ(game::LocalizationManager::Localization(), game::LocalizationManager::kBahasa);
    EXPECT_EQ(hornLabel->text, "Klakson");
    EXPECT_EQ(bayLabel->text, "Jalur 1");
    // A second press goes back to the first language, so the key toggles between the two.
    Press(eng::KeyCode::F2);
    EXPECT_EQ(hornLabel->text, "Horn");
}

}  // namespace
