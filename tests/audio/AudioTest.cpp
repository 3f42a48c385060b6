/*
 * Plays sounds by name and through source components, then checks what reached a recording output
 * instead of a loudspeaker. The output keeps an entry for a voice even after it has ended, so a
 * test can ask both what is playing and what has played. Time moves through Advance and Frame,
 * which the tests call before they look for a clip's end or for the effect of a changed source
 * field. Mute and the installed output are shared state behind the static Audio calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "support/EngineFixture.h"

namespace {

using eng::Audio;
using eng::AudioSource;
using eng::kNoVoice;
using eng::Vector3;

class AudioTest : public test::EngineTest {
protected:
    eng::RecordingAudioOutput& sink() { return *Audio::Sink(); }
    // The name must be one the bank knows, because the result of Find is used without a null
    // check.
    float Length(const char* name) { return Audio::System().bank().Find(name)->length(); }
    eng::GameObject& Listener(Vector3 at) {
        auto& o = eng::GameObject::Create("camera");
        o.transform().SetPosition(at);
        o.AddComponent<eng::AudioListener>();
        return o;
    }
    AudioSource& Source(const char* clip, bool loop = false, bool playOnAwake = true) {
        // The object starts inactive so that clip, loop and playOnAwake are in place before
        // SetActive(true) wakes the source; on an active object it could wake with no clip set.
        auto& o = eng::GameObject::Create(std::string("source ") + clip, nullptr, false);
        auto& s = o.AddComponent<AudioSource>();
        s.clip = clip;
        s.loop = loop;
        s.playOnAwake = playOnAwake;
        o.SetActive(true);
        return s;
    }
};

TEST_F(AudioTest, PlayRecordsNameVolumeAndTimeAndEndsWithTheClip) {
    Advance(1.0);
    const eng::VoiceId v = Audio::Play("Get_Money", 0.5f);
    ASSERT_NE(v, kNoVoice);
    const eng::PlayedSound* p = sink().Find(v);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name, "Get_Money");
    EXPECT_EQ(p->category, "UI");
    EXPECT_FLOAT_EQ(p->volume, 0.5f);
    EXPECT_NEAR(p->time, 1.0f, 1e-4f);
    EXPECT_FALSE(p->positional);
    EXPECT_TRUE(Audio::IsPlaying("Get_Money"));
    Advance(Length("Get_Money") + 0.05);
    EXPECT_FALSE(Audio::IsPlaying("Get_Money"));
    EXPECT_EQ(sink().Count("Get_Money"), 1);
}

TEST_F(AudioTest, UnknownSoundLogsAndPlaysNothing) {
    EXPECT_EQ(Audio::Play("Klakson-99"), kNoVoice);
    EXPECT_TRUE(log.Contains("audio: no sound named Klakson-99"));
    EXPECT_TRUE(sink().played().empty());
}

// Out-of-range volumes are clamped, not refused: 3.0 is recorded as 1 and -1.0 as 0, and the
// silent sound still gets its own entry.
TEST_F(AudioTest, VolumeIsKeptWithinZeroToOne) {
    Audio::Play("Spok2", 3.0f);
    Audio::Play("Spok2", -1.0f);
    ASSERT_EQ(sink().played().size(), 2u);
    EXPECT_EQ(sink().played()[0].volume, 1.0f);
    EXPECT_EQ(sink().played()[1].volume, 0.0f);
}

TEST_F(AudioTest, StopCategoryStopsOnlyThatCategory) {
    Audio::Play("Klakson-1");
    Audio::Play("Telolet-2");
    Audio::Play("Telolet-3");
    Audio::Play("Bus_Door");
    Audio::StopCategory("Telolet");
    EXPECT_EQ(sink().Playing(), (std::vector<std::string>{"Klakson-1", "Bus_Door"}));
    Audio::StopCategory("Klakson");
    EXPECT_EQ(sink().Playing(), (std::vector<std::string>{"Bus_Door"}));
    // An unknown category must match nothing, rather than act as a wildcard that stops the door
    // too.
    Audio::StopCategory("NoSuchCategory");
    EXPECT_TRUE(Audio::IsPlaying("Bus_Door"));
}

TEST_F(AudioTest, StopByNameEndsALoopAndItsEveryVoice) {
    Audio::Play("Rain");
    Audio::Play("Rain");
    Audio::Play("Thunder");
    Advance(10.0);  // far past the loop's length
    EXPECT_TRUE(Audio::IsPlaying("Rain"));
    Audio::Stop("Rain");
    EXPECT_FALSE(Audio::IsPlaying("Rain"));
    // Entries are in start order: 0 and 1 are the two rains and 2 is the thunder, whose flag must
    // stay clear because nothing asked it to stop.
    EXPECT_TRUE(sink().played()[0].stopped && sink().played()[1].stopped);
    EXPECT_FALSE(sink().played()[2].stopped);
}

TEST_F(AudioTest, MuteSilencesTheOutputAndSoundsStillRun) {
    Audio::Play("Rain");
    Audio::SetMute(true);
    EXPECT_TRUE(Audio::IsMuted());
    EXPECT_TRUE(sink().muted());
    Audio::Play("Button_OK");
    EXPECT_TRUE(sink().Last("Button_OK")->mutedAtStart);
    Audio::SetMute(false);
    EXPECT_FALSE(sink().muted());
    EXPECT_TRUE(Audio::IsPlaying("Rain")) << "unmuting brings the rain back rather than losing it";
}

TEST_F(AudioTest, AnInstalledOutputInheritsTheMute) {
    Audio::SetMute(true);
    Audio::Play("Rain");
    auto out = std::make_unique<eng::RecordingAudioOutput>();
    // Ownership moves into the audio system with SetOutput, so a plain pointer is kept beforehand
    // to look at the new output afterwards.
    eng::RecordingAudioOutput* raw = out.get();
    Audio::System().SetOutput(std::move(out));
    EXPECT_TRUE(raw->muted());
    EXPECT_FALSE(Audio::IsPlaying("Rain")) << "voices of the old output are stopped";
}

TEST_F(AudioTest, SoundsAtAPositionFallOffWithDistanceAndPan) {
    Listener({0, 0, 0});
    struct Case {
        Vector3 at;
        float volume;
        float panSign;
    };
    // Volume falls as kMinDistance / distance, with full volume inside the near distance: at 40 m
    // a sound has half the level it has at 20 m. At 500 m zero is expected, not the small value
    // the division would still give.
    const Case cases[] = {
        {{0, 0, 2}, 1.0f, 0},                               // inside the near distance
        {{20, 0, 0}, eng::AudioSystem::kMinDistance / 20, 1},  // to the right
        {{-40, 0, 0}, eng::AudioSystem::kMinDistance / 40, -1},
        {{0, 0, 500}, 0.0f, 0},                             // out of earshot
    };
    for (const Case& c : cases) {
        const eng::PlayedSound* p = sink().Find(Audio::PlayAt("Police_Peluit", c.at, 1.0f));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->positional);
        EXPECT_EQ(p->position, c.at);
        EXPECT_NEAR(p->volume, c.volume, 1e-4f) << c.at.x << "," << c.at.z;
    }
}

TEST_F(AudioTest, WithoutAListenerPositionalSoundsPlayAtFullVolume) {
    // The point is about 424 m from the origin, so the full 0.8 shows that no fall-off is applied
    // when there is no listener.
    const eng::PlayedSound* p = sink().Find(Audio::PlayAt("Bocah_Cheer", {300, 0, 300}, 0.8f));
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->volume, 0.8f);
}

TEST_F(AudioTest, SourcePlaysOnAwakeAndOneShotEnds) {
    AudioSource& s = Source("Winker_1");
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(sink().Count("Winker_1"), 1);
    Advance(Length("Winker_1") + 0.1);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(sink().Count("Winker_1"), 2);
}

TEST_F(AudioTest, LoopingSourceRunsUntilStoppedDisabledOrDestroyed) {
    AudioSource& a = Source("Bus_Engine", true);
    AudioSource& b = Source("Crossing_Bell", true);
    AudioSource& c = Source("Bocah_Chant", true);
    Advance(5.0);
    EXPECT_TRUE(a.isPlaying() && b.isPlaying() && c.isPlaying());
    a.Stop();
    b.gameObject().SetActive(false);
    eng::Destroy(c.gameObject());
    Frame();
    EXPECT_EQ(sink().Playing(), std::vector<std::string>{});
}

TEST_F(AudioTest, PlayingAgainRestartsTheSourceRatherThanLayering) {
    AudioSource& s = Source("Bus_Engine", true);
    s.Play();
    // Two starts but one voice left: Play ends the source's earlier voice, which keeps repeated
    // calls from stacking loops.
    EXPECT_EQ(sink().Count("Bus_Engine"), 2);
    EXPECT_EQ(sink().Playing(), std::vector<std::string>{"Bus_Engine"});
}

TEST_F(AudioTest, SourceFieldsReachItsVoiceOnTheNextFrame) {
    AudioSource& s = Source("Bus_Engine", true);
    const eng::VoiceId v = sink().played().back().voice;
    s.volume = 0.0f;  // what following the mute setting does
    s.pitch = 1.5f;
    // Writing a field does not touch the running voice; its volume is still 1 here and changes
    // when the next frame carries the fields over.
    EXPECT_EQ(sink().Find(v)->volume, 1.0f);
    Frame();
    EXPECT_EQ(sink().Find(v)->volume, 0.0f);
    EXPECT_EQ(sink().Find(v)->pitch, 1.5f);
}

TEST_F(AudioTest, SpatialSourceFollowsItsObject) {
    Listener({0, 0, 0});
    AudioSource& s = Source("Bocah_Chant", true);
    s.spatialBlend = 1.0f;
    s.minDistance = 5.0f;
    s.transform().SetPosition({0, 0, 10});
    Frame();
    const eng::PlayedSound& p = sink().played().back();
    // Beyond minDistance the level is minDistance / distance: 5 / 10 gives 0.5 here, and 5 / 50
    // gives 0.1 after the move. The same entry is read both times, since the voice is updated in
    // place and not restarted.
    EXPECT_NEAR(p.volume, 0.5f, 1e-4f);
    s.transform().SetPosition({0, 0, 50});
    Frame();
    EXPECT_NEAR(p.volume, 0.1f, 1e-4f);
    EXPECT_EQ(p.position, Vector3(0, 0, 50));
}

TEST_F(AudioTest, SourceVoicesBelongToTheClipsCategory) {
    AudioSource& s = Source("Telolet-4");
    Audio::StopCategory("Telolet");
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, BadSourceUseLogsAndPlaysNothing) {
    AudioSource& bad = Source("NoSuchSound");
    EXPECT_TRUE(log.Contains("audio: no sound named NoSuchSound"));
    EXPECT_FALSE(bad.isPlaying());
    // With playOnAwake false the activation stays silent, so the one attempt to play is the
    // explicit one made after the source was disabled.
    AudioSource& off = Source("Winker_2", false, false);
    off.SetEnabled(false);
    off.Play();
    EXPECT_TRUE(log.Contains("cannot play Winker_2 on a disabled sound source"));
    EXPECT_TRUE(sink().played().empty());
}

TEST_F(AudioTest, OneShotOnASourceStopsWithIt) {
    AudioSource& s = Source("Bus_Engine", true);
    // Unlike a second Play, PlayOneShot layers its sound over the loop, and Stop then has to end
    // both voices.
    s.PlayOneShot("Bus_Brake", 0.5f);
    EXPECT_FLOAT_EQ(sink().Last("Bus_Brake")->volume, 0.5f);
    EXPECT_TRUE(Audio::IsPlaying("Bus_Brake"));
    s.Stop();
    EXPECT_FALSE(Audio::IsPlaying("Bus_Brake"));
    EXPECT_FALSE(Audio::IsPlaying("Bus_Engine"));
}

}  // namespace
