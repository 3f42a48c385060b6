// The bus's effects: strobe lamps drawn as particles side by side, the strobe
// pattern's choice, the wiper swish heard only in the cabin, the exhaust's
// smoke trail, and the one named-sound player that outlives scene loads.
#include <vector>

#include "core/BusFixture.h"
#include "core/EasySaveManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "ui/UIManager.h"
#include "vehicle/AudioBehaviour.h"
#include "vehicle/AudioManager.h"
#include "vehicle/LineRenderSmoke.h"
#include "vehicle/StrobeLightController.h"
#include "vehicle/StroboController.h"
#include "vehicle/WiperSound.h"

namespace {

using game::eStrobeSide;
using game::StrobeLightController;

class BusEffects : public test::BusTest {
protected:
    void SetUp() override { BuildBus(); }

    // Builds a row of `count` red lamps at x = 0, 1, 2 and so on. The set is inactive while it is
    // put together and switched on last, so the particle child and the lamp list are in place when
    // the controller wakes.
    StrobeLightController& BuildLamps(int count) {
        auto& set = eng::GameObject::Create("Strobo", nullptr, false);
        auto& glow = eng::GameObject::Create("StrobeParticles", &set.transform(), false);
        auto& ps = glow.AddComponent<eng::ParticleSystem>();
        // With no play on awake and no emission, the particle system adds no particles of its own
        // to those the controller places.
        ps.playOnAwake = false;
        ps.emissionRate = 0.0f;
        auto& lamps = set.AddComponent<StrobeLightController>();
        for (int i = 0; i < count; ++i)
            lamps.decalData.push_back({.position = {static_cast<float>(i), 0.0f, 0.0f}, .size = 0.4f, .color = eng::Color(1, 0, 0)});
        set.SetActive(true);
        return lamps;
    }
    // Which lamps the particles show lit, by index.
    static std::vector<bool> Lit(const StrobeLightController& lamps) {
        // The result has one entry for each lamp. A particle that is missing, or a particle object
        // that is switched off, reads as dark; otherwise a lamp is lit when its alpha is above
        // zero.
        std::vector<bool> lit(static_cast<size_t>(lamps.maxDecal), false);
        const eng::ParticleSystem* ps = lamps.strobeParticles();
        if (!ps || !ps->gameObject().activeInHierarchy()) return lit;
        for (size_t k = 0; k < ps->particles().size() && k < lit.size(); ++k) lit[k] = ps->particles()[k].startColor.a > 0;
        return lit;
    }
};

TEST_F(BusEffects, EachSideShowsItsHalfOfTheLamps) {
    using L = std::vector<bool>;
    // An odd count splits unevenly: of 7 lamps the left takes 7 / 2 = 3 and the right the other 4.
    // Side 7 is none of the named sides used here and lights all the lamps.
    struct Case {
        int lamps;
        int side;
        L lit;
    } cases[] = {
        {6, static_cast<int>(eStrobeSide::LEFT), {true, true, true, false, false, false}},
        {6, static_cast<int>(eStrobeSide::RIGHT), {false, false, false, true, true, true}},
        {6, static_cast<int>(eStrobeSide::ALL), L(6, true)},
        {6, 7, L(6, true)},
        {7, static_cast<int>(eStrobeSide::LEFT), {true, true, true, false, false, false, false}},
        {7, static_cast<int>(eStrobeSide::RIGHT), {false, false, false, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lamps << " lamps, side " << c.side);
        StrobeLightController& lamps = BuildLamps(c.lamps);
        EXPECT_EQ(lamps.maxDecal, c.lamps);
        lamps.HideAllParticle();
        lamps.DisplayParticle(c.side);
        EXPECT_EQ(Lit(lamps), c.lit);
        // Picks a lamp known to be lit: the first one if the case lights it, else the last, which
        // the right half includes.
        const eng::Particle& first = lamps.strobeParticles()->particles()[c.lit[0] ? 0 : static_cast<size_t>(c.lamps - 1)];
        EXPECT_FLOAT_EQ(first.startSize, 0.4f);
        EXPECT_EQ(first.startColor, eng::Color32(255, 0, 0, 255));
        // Destruction takes effect by the end of a frame, so the frame here clears this set away
        // before the next case builds its own.
        eng::Destroy(lamps.gameObject());
        Frame();
    }
}

TEST_F(BusEffects, AfterAHideOneSideShowsAloneAndHidingTwiceIsHidingOnce) {
    StrobeLightController& lamps = BuildLamps(6);
    lamps.DisplayParticle(static_cast<int>(eStrobeSide::ALL));
    lamps.HideParticle(static_cast<int>(eStrobeSide::RIGHT));  // the side given does not matter
    // Hiding switches off the whole particle object, so the left lamps go dark too although the
    // right side was named.
    EXPECT_FALSE(lamps.strobeParticles()->gameObject().activeSelf());
    // Showing a side switches the object on again and must also darken the other half; otherwise
    // the right lamps lit by the earlier ALL would come back with it.
    lamps.DisplayParticle(static_cast<int>(eStrobeSide::LEFT));
    EXPECT_EQ(Lit(lamps), (std::vector<bool>{true, true, true, false, false, false}));
    lamps.HideAllParticle();
    EXPECT_FALSE(lamps.strobeParticles()->gameObject().activeSelf());
    lamps.DisplayParticle(static_cast<int>(eStrobeSide::RIGHT));
    EXPECT_EQ(Lit(lamps), (std::vector<bool>{false, false, false, true, true, true}));
}

TEST_F(BusEffects, ColoursComeFromTheGradientAndMirrorDoublesTheLamps) {
    StrobeLightController& lamps = BuildLamps(3);
    // Both ends of the gradient are the same blue, so whatever point the random choice lands on,
    // the expected colour is known.
    lamps.colorGradient.SetKeys({{eng::Color(0, 0, 1), 0.0f}, {eng::Color(0, 0, 1), 1.0f}});
    lamps.UniformRandomColor();
    for (const auto& lamp : lamps.decalData) EXPECT_EQ(lamp.color, eng::Color(0, 0, 1));
    lamps.ChangeColor(eng::Color(0, 1, 0));
    lamps.Mirror();
    ASSERT_EQ(lamps.decalData.size(), 6u);
    // Mirror keeps the originals and appends copies with x negated in reverse order: 0, 1, 2 is
    // followed by -2, -1, 0. The lamp at 0 is therefore doubled in place.
    const float xs[] = {0, 1, 2, -2, -1, 0};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(lamps.decalData[i].position.x, xs[i]) << i;
        EXPECT_EQ(lamps.decalData[i].color, eng::Color(0, 1, 0));
    }
}

TEST_F(BusEffects, SetVariationMinusOneChangesNothing) {
    auto& o = eng::GameObject::Create("Strobe");
    auto& anim = o.AddComponent<eng::Animator>();
    anim.AddParameter(game::StroboController::kVariation, eng::AnimatorParameterType::Int);
    anim.SetInteger(game::StroboController::kVariation, 2);
    auto& controller = o.AddComponent<game::StroboController>();
    controller.stroboAnim = {anim};
    controller.strobeListMat = eng::Material::Create("Lamp", eng::ShaderKind::Additive);
    controller.strobeListMat->color = eng::Color(0.5f, 0.5f, 0.5f);
    controller.strobeListColor = {eng::Color(1, 0, 0), eng::Color(0, 1, 0)};
    controller.SetVariation(-1);
    EXPECT_EQ(anim.GetInteger(game::StroboController::kVariation), 2);
    EXPECT_EQ(controller.strobeListMat->color, eng::Color(0.5f, 0.5f, 0.5f));
    // One index drives both outputs: the animator's integer becomes 1 and the lamp material takes
    // entry 1 of the colour list, green.
    controller.SetVariation(1);
    EXPECT_EQ(anim.GetInteger(game::StroboController::kVariation), 1);
    EXPECT_EQ(controller.strobeListMat->color, eng::Color(0, 1, 0));
}

TEST_F(BusEffects, WipersSwishOnlyInTheCabinView) {
    auto& swish = busObject->AddComponent<game::WiperSound>();
    struct Case {
        int32_t view;
        int heard;
    } cases[] = {{eng::CarCamera::kThirdPerson, 0}, {eng::CarCamera::kCabin, 2}, {eng::CarCamera::kOrbit, 0}, {3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        cam->SetView(c.view);
        Frame();
        // Cleared after the frame that follows the view change, so the count covers just the two
        // strokes below: one up and one down make 2 in the cabin.
        sounds().Clear();
        swish.WiperUp();
        swish.WiperDown();
        EXPECT_EQ(sounds().Count("Wiper_Up") + sounds().Count("Wiper_Down"), c.heard);
    }
}

TEST_F(BusEffects, TheSmokeTrailGrowsToTenPointsInTwoSecondsAndStaysThere) {
    auto& exhaust = eng::GameObject::Create("Exhaust", &busObject->transform());
    exhaust.AddComponent<eng::LineRenderer>();
    auto& smoke = exhaust.AddComponent<game::LineRenderSmoke>();
    Frame();
    // From 2 points to 10 in two seconds is eight more, on average one each quarter second.
    // Halfway the count must lie strictly between the two.
    EXPECT_EQ(smoke.currentNumberOfPoints, 2);
    Advance(1.0);
    EXPECT_GT(smoke.currentNumberOfPoints, 2);
    EXPECT_LT(smoke.currentNumberOfPoints, 10);
    // The extra 0.05 seconds carries the total past two seconds, so the last point is not missed
    // by a frame.
    Advance(1.05);
    EXPECT_EQ(smoke.currentNumberOfPoints, 10);
    EXPECT_TRUE(smoke.allPointsAdded);
    // Three more seconds would add about twelve points at that pace; the line still has to hold
    // ten.
    Advance(3.0);
    const auto& line = *exhaust.GetComponent<eng::LineRenderer>();
    ASSERT_EQ(line.positionCount(), 10);
    // Born at the pipe, every older point has drifted up from it.
    EXPECT_EQ(line.GetPosition(0), exhaust.transform().position());
    for (int i = 1; i < 10; ++i) EXPECT_GT(line.GetPosition(i).y, exhaust.transform().position().y) << i;
    // Points are ordered from youngest to oldest, so a higher index means more time to rise.
    EXPECT_GT(line.GetPosition(9).y, line.GetPosition(1).y) << "the oldest has risen furthest";
}

TEST_F(BusEffects, ASoundSourceFollowsTheStoredMuteAndEveryChangeOfIt) {
    // The mute is stored before the source's object is switched on, so the behaviour has to read
    // it as it starts; no change event has been sent yet at the first check.
    game::EasySaveManager::SetMute(true);
    auto& o = eng::GameObject::Create("Chant", nullptr, false);
    auto& source = o.AddComponent<eng::AudioSource>();
    source.playOnAwake = false;
    o.AddComponent<game::AudioBehaviour>();
    o.SetActive(true);
    Frame();
    EXPECT_EQ(source.volume, 0.0f) << "muted from the start";
    game::UIManager::OnMute.Invoke(false);
    EXPECT_EQ(source.volume, 1.0f);
    game::UIManager::OnMute.Invoke(true);
    EXPECT_EQ(source.volume, 0.0f);
    // Disabling has to unsubscribe from the static event. If it did not, the unmute below would
    // set the volume of a switched-off source back to 1.
    o.SetActive(false);
    game::UIManager::OnMute.Invoke(false);
    EXPECT_EQ(source.volume, 0.0f) << "a disabled source no longer listens";
}

TEST_F(BusEffects, ASecondAudioManagerInANewSceneDestroysItselfAndTheFirstKeepsPlaying) {
    // The manager starts under a parent so that its detaching shows; as a child it would be
    // destroyed together with the holder.
    eng::GameObject& holder = eng::GameObject::Create("Sounds");
    auto& first = eng::GameObject::Create("AudioManager", &holder.transform()).AddComponent<game::AudioManager>();
    EXPECT_EQ(game::AudioManager::_Instance.get(), &first);
    EXPECT_EQ(first.transform().parent(), nullptr) << "detached, to outlive its scene";
    eng::SceneManager::Register("NextSceneWithItsOwnSounds", [](eng::Scene&) {
        eng::GameObject::Create("AudioManager").AddComponent<game::AudioManager>();
    });
    ASSERT_TRUE(eng::SceneManager::LoadScene("NextSceneWithItsOwnSounds"));
    // Gives the new scene time to build its own manager and the duplicate time to be destroyed
    // before the managers are counted.
    Advance(0.2);
    ASSERT_TRUE(game::AudioManager::_Instance);
    EXPECT_EQ(game::AudioManager::_Instance.get(), &first);
    int managers = 0;
    for (auto* m : eng::FindObjectsOfType<game::AudioManager>()) managers += m ? 1 : 0;
    EXPECT_EQ(managers, 1);
    // Clearing first means the single Button_OK counted below comes from this call on the
    // surviving instance.
    sounds().Clear();
    game::AudioManager::_Instance->Play("Button_OK");
    EXPECT_EQ(sounds().Count("Button_OK"), 1);
}

}  // namespace
