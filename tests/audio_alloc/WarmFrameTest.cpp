// Warm frames with moving sound sources and live input must not allocate:
// this program counts every operator new.
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "support/EngineFixture.h"

#include "support/CountingAllocator.h"

namespace {

class AudioWarmFrame : public test::EngineTest {};

TEST_F(AudioWarmFrame, MovingSourcesAndInputAllocateNothing) {
    eng::GameObject::Create("camera").AddComponent<eng::AudioListener>();
    std::vector<eng::AudioSource*> sources;
    for (int i = 0; i < 16; ++i) {
        auto& o = eng::GameObject::Create("bus", nullptr, false);
        auto& s = o.AddComponent<eng::AudioSource>();
        s.clip = i % 2 ? "Bus_Engine" : "Bocah_Chant";
        s.loop = true;
        s.spatialBlend = 1.0f;
        o.SetActive(true);
        sources.push_back(&s);
    }
    auto step = [&](int frame) {
        const float x = static_cast<float>(frame);
        for (auto* s : sources) {
            s->transform().SetPosition({x * 0.1f, 0.0f, 20.0f});
            // Pitch cycles from 1.00 to 1.09, so together with the moving position every source
            // has something new to pass to its voice on each frame.
            s->pitch = 1.0f + 0.01f * static_cast<float>(frame % 10);
        }
        eng::Input::FeedMouseMove({x, x});
        // Finger 3 goes down on even frames and up on odd ones. Both loops below start on an even
        // frame and end on an odd one, so no touch is left open.
        if (frame % 2 == 0) eng::Input::FeedTouchBegin(3, {x, 10});
        else eng::Input::FeedTouchEnd(3, {x, 12});
        eng::Input::FeedKeyDown(eng::KeyCode::W);
        Frame();
    };
    // Thirty uncounted frames let buffers grow to their working size; the next 120 must then
    // manage without a single allocation.
    for (int i = 0; i < 30; ++i) step(i);
    const long before = g_allocations.load();
    for (int i = 30; i < 150; ++i) step(i);
    EXPECT_EQ(g_allocations.load() - before, 0);
    // Guards against an empty pass: silent sources would allocate nothing either.
    EXPECT_TRUE(eng::Audio::IsPlaying("Bus_Engine"));
}

}  // namespace
