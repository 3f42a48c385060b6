// The bus's buttons: horns and telolets, the headlight cycle, indicators and
// hazards, the strobe, the air sounds, the traffic switch, and what the bus
// shows as the camera moves between the cabin and outside.
#include <string>
#include <vector>

#include "core/BusFixture.h"
#include "core/EasySaveManager.h"
#include "platform/render/Material.h"
#include "platform/render/Projector.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "vehicle/StroboController.h"

namespace {

using game::BusElementAssistant;
using game::EasySaveManager;

// The bus calls On through a pointer to this object, so whoever subscribes one must remove it
// again before it goes out of scope.
struct TeloletCounter {
    int count = 0;
    void On() { ++count; }
};

// Extends the plain bus with the parts its controls act on. They are kept as raw pointers because
// the scene objects own the components; the two materials are shared with the bus.
class BusControls : public test::BusTest {
protected:
    eng::Projector* beamLeft = nullptr;
    eng::Projector* beamRight = nullptr;
    std::shared_ptr<eng::Material> lamp = eng::Material::Create("Lamp", eng::ShaderKind::Unlit);
    eng::Animator* strobeAnim = nullptr;
    std::shared_ptr<eng::Material> strobeLamp = eng::Material::Create("StrobeLamp", eng::ShaderKind::Additive);
    eng::Toggle* strobeButton = nullptr;
    eng::Text* spawnerLabel = nullptr;
    eng::Animator* wiperRight = nullptr;

    // BuildBus has already woken the bus and run one frame by the time these parts are attached.
    // The tests therefore depend on the bus looking at its fields when a control is used, not on
    // values it took while waking.
    void SetUp() override {
        BuildBus();
        // Makes a part below the bus object with a chosen starting state. Most parts start hidden,
        // so a test that finds one active knows a control switched it on.
        auto child = [this](const char* name, bool active) {
            return eng::Ref<eng::GameObject>(eng::GameObject::Create(name, &busObject->transform(), active));
        };
        bus->lights = child("Lights", false);
        // Both beams hang below the Lights object, so switching that one parent shows or hides the
        // pair.
        beamLeft = &eng::GameObject::Create("Headlight", &bus->lights->transform()).AddComponent<eng::Projector>();
        beamRight = &eng::GameObject::Create("Headlight", &bus->lights->transform()).AddComponent<eng::Projector>();
        // 25 is none of the distances the tests expect (50, 75 and 100), so a beam the bus failed
        // to set cannot pass by accident.
        beamLeft->farClipPlane = beamRight->farClipPlane = 25.0f;
        bus->lightLeft = beamLeft;
        bus->lightRight = beamRight;
        bus->lampMaterial = lamp;
        bus->lightFlare1 = child("LightFlare1", false);
        bus->lightFlare2 = child("LightFlare2", false);
        bus->sideMirror = child("SideMirror", false);
        bus->seinKiri = child("SeinKiri", false);
        bus->seinKanan = child("SeinKanan", false);
        bus->binarSeinKiri = child("BinarSeinKiri", false);
        bus->binarSeinKanan = child("BinarSeinKanan", false);
        bus->strobo = child("Strobo", false);
        strobeAnim = &eng::GameObject::Create("StrobeLamps", &busObject->transform()).AddComponent<eng::Animator>();
        // The variation parameter is declared as an Int here because the strobe test reads it back
        // with GetInteger, where 0 stands for untouched.
        strobeAnim->AddParameter(game::StroboController::kVariation, eng::AnimatorParameterType::Int);
        auto& strobeControl = busObject->AddComponent<game::StroboController>();
        strobeControl.stroboAnim = {strobeAnim};
        strobeControl.strobeListMat = strobeLamp;
        // The list is indexed by the chosen strobe: choice 2 gives the third entry, red, which the
        // strobe test looks for.
        strobeControl.strobeListColor = {eng::Color(1, 1, 1), eng::Color(0, 0, 1), eng::Color(1, 0, 0)};
        bus->stroboController = strobeControl;
        strobeButton = &eng::GameObject::Create("StroboButton").AddComponent<eng::Toggle>();
        bus->stroboToggle = strobeButton;
        bus->spawnerAdd = child("SpawnerAdd", true);
        bus->spawnerRemove = child("SpawnerRemove", true);
        spawnerLabel = &eng::GameObject::Create("SpawnerLabel").AddComponent<eng::Text>();
        bus->spawnerLabel = spawnerLabel;
        // The returned address stays valid after the lambda ends, since the reference names a
        // component held by the scene and not a local.
        auto wiper = [](const char* name) {
            auto& a = eng::GameObject::Create(name).AddComponent<eng::Animator>();
            a.AddParameter("BoolOn", eng::AnimatorParameterType::Bool);
            return &a;
        };
        // One wiper goes in the main field and the other in the extra list, so the wiper test
        // covers both routes.
        bus->wiperAnim = wiper("WiperL");
        wiperRight = wiper("WiperR");
        bus->extraWiperAnims = {wiperRight};
    }

    // The lamp glass is lit by sliding its texture: a vertical offset of 0.56 is lit and 0 is
    // dark.
    float lampOffset() const { return lamp->GetTextureOffset("_MainTex").y; }
    // Left lamp, left flashing part, right lamp, right flashing part.
    std::vector<bool> indicators() const {
        return {bus->seinKiri->activeSelf(), bus->binarSeinKiri->activeSelf(), bus->seinKanan->activeSelf(),
                bus->binarSeinKanan->activeSelf()};
    }
};

TEST_F(BusControls, TheLightButtonCyclesLowHighOff) {
    // Each row is the state after one more press, so the order matters. Switching off hides the
    // lights but leaves the beam at 75, the high-beam distance; the fourth press shows the cycle
    // wrapping to mode 1 and pulling the beam back to 50.
    struct Step {
        int32_t mode;
        bool shown;
        float beam, offset;
    } steps[] = {{1, true, 50, 0.56f}, {2, true, 75, 0.56f}, {0, false, 75, 0.0f}, {1, true, 50, 0.56f}};
    for (const Step& s : steps) {
        bus->ToggleLight();
        EXPECT_EQ(bus->lightIndex, s.mode);
        EXPECT_EQ(bus->lights->activeSelf(), s.shown) << "mode " << s.mode;
        EXPECT_EQ(beamLeft->farClipPlane, s.beam) << "mode " << s.mode;
        EXPECT_EQ(beamRight->farClipPlane, s.beam) << "mode " << s.mode;
        EXPECT_FLOAT_EQ(lampOffset(), s.offset) << "mode " << s.mode;
    }
}

TEST_F(BusControls, LampGlassStaysLitWhileTheHeadlightsAreOn) {
    bus->SetLampOn(true);
    EXPECT_FLOAT_EQ(lampOffset(), 0.56f);
    bus->SetLampOn(false);
    EXPECT_FLOAT_EQ(lampOffset(), 0.0f);
    // One press puts the headlights on low beam. From then on, a request to darken the lamp must
    // be overruled.
    bus->ToggleLight();
    bus->SetLampOn(false);
    EXPECT_FLOAT_EQ(lampOffset(), 0.56f) << "the headlights keep their glass lit";
}

TEST_F(BusControls, CheckLightFollowsTheDayOnlyWhileTheDriverLeftTheLightsOff) {
    // No button has been pressed yet, so the automatic light is in charge: true lights the lamps
    // with the beam at 100, false hides them and drops the beam to 75.
    bus->CheckLight(true);
    EXPECT_TRUE(bus->lights->activeSelf());
    EXPECT_EQ(beamLeft->farClipPlane, 100.0f);
    bus->CheckLight(false);
    EXPECT_FALSE(bus->lights->activeSelf());
    EXPECT_EQ(beamLeft->farClipPlane, 75.0f);
    EXPECT_EQ(beamRight->farClipPlane, 75.0f);

    bus->ToggleLight();  // low beam: the driver's choice stands
    bus->CheckLight(false);
    EXPECT_TRUE(bus->lights->activeSelf());
    EXPECT_EQ(beamLeft->farClipPlane, 50.0f);
    // With low beam chosen, false changed nothing, but true still lengthens the beam from 50 to
    // 100. The driver's choice blocks the switching off, not the longer beam.
    bus->CheckLight(true);
    EXPECT_EQ(beamLeft->farClipPlane, 100.0f);
}

TEST_F(BusControls, IndicatorsAndHazardsTakeOverFromEachOther) {
    using L = std::vector<bool>;  // left lamp, left flash, right lamp, right flash
    enum Press { Left, Right, Hazard };
    // Only the state after the last press is compared. In the last row the left indicator is on,
    // the first hazard press lights all four parts, and the second clears them all; the earlier
    // left signal does not come back.
    struct Case {
        const char* what;
        std::vector<Press> presses;
        L lamps;
        bool emergency;
    } cases[] = {
        {"right", {Right}, {false, false, true, true}, false},
        {"right twice is off", {Right, Right}, {false, false, false, false}, false},
        {"right then left", {Right, Left}, {true, true, false, false}, false},
        {"hazards", {Hazard}, {true, true, true, true}, true},
        {"hazards then right", {Hazard, Right}, {false, false, true, true}, false},
        {"hazards then left", {Hazard, Left}, {true, true, false, false}, false},
        {"hazards twice", {Hazard, Hazard}, {false, false, false, false}, false},
        {"left then hazards", {Left, Hazard}, {true, true, true, true}, true},
        {"left, hazards, hazards", {Left, Hazard, Hazard}, {false, false, false, false}, false},
    };
    for (const Case& c : cases) {
        // The loop variable hides the fixture's lamp material of the same name. It points at the
        // bus's references, hence the double dereference.
        for (auto* lamp : {&bus->seinKiri, &bus->seinKanan, &bus->binarSeinKiri, &bus->binarSeinKanan})
            (*lamp)->SetActive(false);
        // All cases share one bus, and the hazard flag is kept apart from the lamp objects. Hiding
        // the lamps does not clear it, so it has to be reset too.
        bus->emergency = false;
        for (Press p : c.presses) {
            if (p == Left) bus->ToggleSeinKiri();
            if (p == Right) bus->ToggleSeinKanan();
            if (p == Hazard) bus->ToggleEmergency();
        }
        EXPECT_EQ(indicators(), c.lamps) << c.what;
        EXPECT_EQ(bus->emergency, c.emergency) << c.what;
    }
}

TEST_F(BusControls, HornsAndTeloletsPlayTheStoredSlots) {
    TeloletCounter cheers;
    BusElementAssistant::OnTelolet.Add(&cheers, &TeloletCounter::On);
    // Stored slots count from 0 and sound names from 1: slot 3 plays Klakson-4, slot 6 plays
    // Telolet-7 and slot 11 plays Telolet-12.
    struct Case {
        int32_t klakson, teloletA, teloletB;
        const char *horn, *first, *second;
    } cases[] = {
        {0, 0, 1, "Klakson-1", "Telolet-1", "Telolet-2"},  // a fresh garage
        {3, 6, 11, "Klakson-4", "Telolet-7", "Telolet-12"},
    };
    for (const Case& c : cases) {
        // The slots are stored after the bus was built, so the new choice has to take effect at
        // the next press without a rebuild.
        EasySaveManager::SetKlakson(c.klakson);
        EasySaveManager::SetTeloletA(c.teloletA);
        EasySaveManager::SetTeloletB(c.teloletB);
        // Clearing the recording lets the counts, the total of three sounds and the index 0 used
        // below refer to this case alone.
        sounds().Clear();
        cheers.count = 0;
        bus->KlaksonOn();
        EXPECT_EQ(sounds().Count(c.horn), 1);
        bus->Telolet1On();
        EXPECT_EQ(sounds().Count(c.first), 1);
        EXPECT_EQ(cheers.count, 1);
        bus->Telolet2On();
        EXPECT_EQ(sounds().Count(c.second), 1);
        EXPECT_EQ(cheers.count, 2);
        EXPECT_EQ(sounds().played().size(), 3u) << "a horn raises no telolet cheer and plays nothing else";
        // The second telolet cut the first; neither touched the horn.
        EXPECT_TRUE(sounds().Last(c.first)->stopped);
        EXPECT_FALSE(sounds().Last(c.horn)->stopped);
        bus->KlaksonOn();
        // The first horn is looked up by its voice, because after the second press Last would
        // return the new horn of the same name.
        EXPECT_TRUE(sounds().Find(sounds().played()[0].voice)->stopped) << "a new horn cuts the last one";
        EXPECT_FALSE(sounds().Last(c.second)->stopped);
    }
    // The event is static and outlives this test, while the counter is a local. Left subscribed,
    // it would be called after its lifetime.
    BusElementAssistant::OnTelolet.Remove(&cheers, &TeloletCounter::On);
}

TEST_F(BusControls, TheStrobeNeedsOneFitted) {
    // The refusals below mean something only if no strobe is chosen at the start, so the test
    // stops here otherwise.
    ASSERT_EQ(EasySaveManager::USED_STROBO(), EasySaveManager::kNone);
    bus->ToggleStrobo();
    EXPECT_FALSE(bus->strobo->activeSelf());
    EXPECT_FALSE(strobeButton->isOn());
    EXPECT_EQ(strobeAnim->GetInteger(game::StroboController::kVariation), 0);

    EasySaveManager::SetUSED_STROBO(2);  // chosen but not owned: still none fitted
    bus->ToggleStrobo();
    EXPECT_FALSE(bus->strobo->activeSelf());

    // Ownership is a separate entry from the choice, and both are needed. Writing the unlock key
    // for strobe 2 makes the choice stored above count, and the next press works.
    eng::StoreFile::Default().save().Save(EasySaveManager::UnlockKey(EasySaveManager::UNLOCKED_STROBO, 2), true);
    bus->ToggleStrobo();
    EXPECT_TRUE(bus->strobo->activeSelf());
    EXPECT_TRUE(strobeButton->isOn());
    EXPECT_EQ(strobeAnim->GetInteger(game::StroboController::kVariation), 2);
    EXPECT_EQ(strobeLamp->color, eng::Color(1, 0, 0));
    bus->ToggleStrobo();
    EXPECT_FALSE(bus->strobo->activeSelf());
    EXPECT_FALSE(strobeButton->isOn());
}

TEST_F(BusControls, WipersSweepTogether) {
    // The toggle is called on the class, not on the bus pointer, so it also checks that the static
    // call finds the bus built in SetUp.
    BusElementAssistant::ToggleWiper();
    EXPECT_TRUE(bus->wiperAnim->GetBool("BoolOn"));
    EXPECT_TRUE(wiperRight->GetBool("BoolOn"));
    BusElementAssistant::ToggleWiper();
    EXPECT_FALSE(bus->wiperAnim->GetBool("BoolOn"));
    EXPECT_FALSE(wiperRight->GetBool("BoolOn"));
}

TEST_F(BusControls, AirSoundsAreQuieterInTheCabin) {
    bus->SetAirBrake();
    EXPECT_EQ(sounds().Count("Bus_Brake"), 1);
    bus->SetSpok2();
    EXPECT_FLOAT_EQ(sounds().Last("Spok2")->volume, 1.0f);
    cam->SetView(eng::CarCamera::kCabin);
    // The same sound drops from full to half volume after the move into the cabin. Last returns
    // the newest playing, so the earlier loud one does not interfere.
    Frame();
    bus->SetSpok2();
    EXPECT_FLOAT_EQ(sounds().Last("Spok2")->volume, 0.5f);
}

TEST_F(BusControls, CameraViewsSwapTheMirrorViewAndTheFlares) {
    EasySaveManager::SetSpion(true);
    // No frame is run after SetView anywhere in this test: the mirror and the flares must have
    // changed by the time the call returns.
    cam->SetView(eng::CarCamera::kCabin);
    EXPECT_TRUE(bus->sideMirror->activeSelf());
    EXPECT_FALSE(bus->lightFlare1->activeSelf());
    EXPECT_FALSE(bus->lightFlare2->activeSelf());
    cam->SetView(eng::CarCamera::kOrbit);
    EXPECT_FALSE(bus->sideMirror->activeSelf());
    EXPECT_TRUE(bus->lightFlare1->activeSelf());
    EXPECT_TRUE(bus->lightFlare2->activeSelf());

    EasySaveManager::SetSpion(false);
    cam->SetView(eng::CarCamera::kCabin);
    EXPECT_FALSE(bus->sideMirror->activeSelf()) << "the player switched the mirror view off";

    // A disabled bus no longer follows the camera.
    cam->SetView(eng::CarCamera::kThirdPerson);
    // The bus is disabled in an outside view, with the mirror hidden and the flares showing. The
    // move to the cabin would reverse both, so finding them unchanged proves it was ignored.
    bus->SetEnabled(false);
    // The mirror setting goes back on first; otherwise the mirror would stay hidden even if the
    // bus were still listening.
    EasySaveManager::SetSpion(true);
    cam->SetView(eng::CarCamera::kCabin);
    EXPECT_FALSE(bus->sideMirror->activeSelf());
    EXPECT_TRUE(bus->lightFlare1->activeSelf());
}

TEST_F(BusControls, TheTrafficSwitchFlipsBothZonesAndSaysSo) {
    // Both zones start active in SetUp, so the first press turns them off. The label carries the
    // new state on its second line.
    bus->ToggleSpawner();
    EXPECT_FALSE(bus->spawnerAdd->activeSelf());
    EXPECT_FALSE(bus->spawnerRemove->activeSelf());
    EXPECT_EQ(spawnerLabel->text, "AI\nFalse");
    bus->ToggleSpawner();
    EXPECT_TRUE(bus->spawnerAdd->activeSelf());
    EXPECT_TRUE(bus->spawnerRemove->activeSelf());
    EXPECT_EQ(spawnerLabel->text, "AI\nTrue");
}

}  // namespace
