// The sound of driving, rendered offline and measured as a player would hear
// it: the engine louder and higher with the revs, a dip at each gear change,
// tyres and brakes with speed, the air brake's hiss on letting go after a
// firm stop, and all of it quieter from the driver's seat than outside.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/BusFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/DrivingSounds.h"
#include "platform/audio/MixdownAudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/BusRig.h"
#include "vehicle/BusEngineSound.h"

namespace {

using game::BusEngineSound;

double Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// Magnitude of frequency `hz` in a windowed stretch of sound (Goertzel).
double Magnitude(const std::vector<double>& x, double hz, int rate) {
    const double coeff = 2.0 * std::cos(2.0 * M_PI * hz / rate);
    double a = 0.0, b = 0.0;
    for (double v : x) {
        const double c = v + coeff * a - b;
        b = a;
        a = c;
    }
    return std::sqrt(std::max(0.0, a * a + b * b - coeff * a * b));
}

// The note a listener hears, 20..200 Hz: the fundamental whose harmonics,
// weighted 1/k, sum strongest (so half the note, whose even harmonics are the
// note's own, does not win).
double Pitch(const std::vector<float>& s, size_t from, size_t to, int rate) {
    std::vector<double> x(s.begin() + long(from), s.begin() + long(to));
    for (size_t i = 0; i < x.size(); ++i) x[i] *= 0.5 - 0.5 * std::cos(2.0 * M_PI * double(i) / double(x.size()));  // Hann
    double best = 0.0, pitch = 0.0;
    for (double f = 20.0; f <= 200.0; f += 0.5) {
        double score = 0.0;
        for (int k = 1; k <= 6; ++k) score += Magnitude(x, f * k, rate) / k;
        if (score > best) {
            best = score;
            pitch = f;
        }
    }
    return pitch;
}

class BusEngineSoundTest : public test::BusTest {
protected:
    void SetUp() override {
        auto out = std::make_unique<eng::MixdownAudioOutput>();
        mix = out.get();
        eng::Engine::Get().Service<eng::AudioSystem>().SetOutput(std::move(out));
    }
    // The stand-in bus, its engine running at `rpm` with the throttle at `gas`.
    void BuildStandIn() {
        BuildBus();
        sound = &busObject->AddComponent<BusEngineSound>();
        sound->cam = cam;
        vehicle->engineRunning = true;
    }
    // Plays `seconds` of frames into the mix; returns where they start in it.
    size_t Listen(double seconds) {
        const size_t from = mix->mix().size();
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
            Frame();
            mix->Mix(1.0 / 60.0);
        }
        return from;
    }
    // Settles at a steady state, then measures half a second of it.
    struct Heard {
        double rms, pitch;
    };
    Heard Steady(float rpm, float gas, bool pitch = false) {
        vehicle->engineRPM = rpm;
        vehicle->gasInput = gas;
        Listen(0.5);
        const size_t from = Listen(0.5), to = mix->mix().size();
        return {Rms(mix->mix(), from, to), pitch ? Pitch(mix->mix(), from, to, mix->sampleRate()) : 0.0};
    }

    eng::MixdownAudioOutput* mix = nullptr;
    BusEngineSound* sound = nullptr;
};

TEST_F(BusEngineSoundTest, TheEngineGetsLouderAndItsNoteFollowsTheRevs) {
    BuildStandIn();
    const Heard idle = Steady(700.0f, 0.0f);
    EXPECT_GT(idle.rms, 0.01) << "an idling engine is heard";
    std::vector<double> levels;
    for (float rpm : {800.0f, 1100.0f, 1300.0f, 1500.0f, 1800.0f, 2100.0f, 2300.0f}) {
        const Heard h = Steady(rpm, 0.6f, true);
        // Six cylinders firing three times a turn: the note is rpm / 20 Hz.
        EXPECT_NEAR(h.pitch, rpm / 20.0, rpm / 20.0 * 0.06) << "at " << rpm << " rpm";
        // No hole where the working engine's loop takes over from the idling one.
        if (!levels.empty()) {
            EXPECT_GT(h.rms, levels.back() * 0.95) << "at " << rpm << " rpm";
        }
        levels.push_back(h.rms);
    }
    EXPECT_GT(levels.back(), levels.front() * 1.4) << "high revs are not much louder than low ones";
    vehicle->gasInput = 0.6f;
    const Heard loaded = Steady(1400.0f, 1.0f), coasting = Steady(1400.0f, 0.0f);
    EXPECT_GT(loaded.rms, coasting.rms * 1.1) << "the throttle makes it work harder";

    vehicle->engineRunning = false;
    Listen(0.5);
    const size_t from = Listen(0.5);
    EXPECT_LT(Rms(mix->mix(), from, mix->mix().size()), 1e-4) << "a stopped engine is silent";
    vehicle->StartEngine();
    Listen(0.3);
    const size_t cranking = Listen(0.3);
    ASSERT_TRUE(vehicle->engineStarting);
    const double starter = Rms(mix->mix(), cranking, mix->mix().size());
    EXPECT_GT(starter, 0.01) << "the starter is heard turning the engine over";
    EXPECT_LT(starter, idle.rms);
    EXPECT_LT(sound->engineLow->pitch * eng::DrivingSounds::kEngineLowRPM, 400.0f) << "slower than an idling engine";
}

TEST_F(BusEngineSoundTest, FromTheDriversSeatTheBusIsQuieterThanOutside) {
    BuildStandIn();
    vehicle->Hold(50.0f, 3);
    const double outside = Steady(1800.0f, 0.8f).rms;
    cam->SetView(eng::CarCamera::kCabin);
    const double cabin = Steady(1800.0f, 0.8f).rms;
    cam->SetView(eng::CarCamera::kOrbit);
    const double orbit = Steady(1800.0f, 0.8f).rms;
    EXPECT_LT(cabin, outside * 0.5);
    EXPECT_GT(cabin, outside * 0.2) << "but still heard";
    EXPECT_NEAR(orbit, outside, outside * 0.05);
}

TEST_F(BusEngineSoundTest, TyresAndBrakesAreHeardWithSpeedAndTheAirBrakeHissesOnLettingGo) {
    BuildStandIn();
    struct Case {
        const char* what;
        float kmh, brake, seconds;
        bool rubs, squeals, hisses;
    };
    const Case cases[] = {
        {"a firm stop from town speed", 40.0f, 0.7f, 1.0f, true, false, true},
        {"a panic stop", 60.0f, 1.0f, 1.0f, true, true, true},
        {"a light touch", 40.0f, 0.3f, 2.0f, true, false, false},
        {"a firm press too short to fill the chambers", 40.0f, 0.7f, 0.3f, true, false, false},
        {"holding the bus at a standstill", 0.0f, 1.0f, 2.0f, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vehicle->Hold(c.kmh, 2);
        vehicle->brakeInput = 0.0f;
        Listen(4.0);  // past the gap between two hisses
        EXPECT_EQ(sound->tyreRoll->volume > 0.0f, c.kmh > 0.0f) << "tyres roll exactly while moving";
        vehicle->brakeInput = c.brake;
        Listen(c.seconds);
        EXPECT_EQ(sound->brakeRub->volume > 0.02f, c.rubs);
        EXPECT_EQ(sound->tyreSqueal->volume > 0.02f, c.squeals);
        const int before = sounds().Count(BusEngineSound::kHiss);
        vehicle->brakeInput = 0.0f;
        Listen(0.5);
        EXPECT_EQ(sounds().Count(BusEngineSound::kHiss) - before, c.hisses ? 1 : 0);
        EXPECT_LT(sound->brakeRub->volume, 0.01f) << "the brakes fall quiet once let go";
    }
    // Faster is louder and higher on the road.
    vehicle->Hold(20.0f, 1);
    Listen(0.5);
    const float slowVolume = sound->tyreRoll->volume, slowPitch = sound->tyreRoll->pitch;
    vehicle->Hold(80.0f, 5);
    Listen(0.5);
    EXPECT_GT(sound->tyreRoll->volume, slowVolume * 1.5f);
    EXPECT_GT(sound->tyreRoll->pitch, slowPitch);
}

// The real bus pulling away at full throttle: the automatic shifts up, and
// each shift is heard as a dip, the throttle lifting while the gear changes.
TEST_F(BusEngineSoundTest, EachGearChangeDipsTheEngine) {
    eng::GameObject& ground = eng::GameObject::Create("Ground");
    auto& floor = ground.AddComponent<eng::BoxCollider>();
    floor.size = {2000.0f, 1.0f, 2000.0f};
    floor.center = {0.0f, -0.5f, 0.0f};
    eng::CarController& car = eng::BusRig::Build("Bus", {0.0f, 0.2f, 0.0f});
    car.gameObject().AddComponent<BusEngineSound>();
    car.AIController = true;  // the test sets the pedals
    Listen(1.5);              // the engine starts and the bus settles
    ASSERT_TRUE(car.engineRunning);
    car.gasInput = 1.0f;
    std::vector<size_t> shifts;  // where each gear change starts in the mix
    bool changing = false;
    for (int frame = 0; frame < 60 * 25; ++frame) {
        const size_t at = Listen(1.0 / 60.0);
        if (car.changingGear && !changing) shifts.push_back(at);
        changing = car.changingGear;
    }
    ASSERT_GE(shifts.size(), 2u) << "the bus did not shift up twice in 25 s";
    const auto& m = mix->mix();
    const size_t window = size_t(mix->sampleRate() / 10);
    for (size_t at : shifts) {
        const double before = Rms(m, at - window, at), during = Rms(m, at + window, at + 2 * window);
        EXPECT_LT(during, before * 0.8) << "no dip at the shift " << double(at) / mix->sampleRate() << " s in";
        const double after = Rms(m, at + 5 * window, at + 6 * window);
        EXPECT_GT(after, during * 1.15) << "the engine does not pick up again after the shift";
    }
}

}  // namespace
