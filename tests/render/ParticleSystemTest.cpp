/*
 * Drives particle systems through simulated time and checks emission, ageing, pausing, the
 * particle cap, gravity, particles placed by code and world-space simulation. Make() builds a
 * system, a test sets its fields, and Advance() runs the frames that emit and age particles.
 * Expected counts come from rate times time, with a tolerance of one where the frame step decides
 * whether the last particle is already out.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {

using eng::Particle;
using eng::ParticleSystem;

class ParticleSystemTest : public test::EngineTest {
protected:
    // The object is created inactive so that playOnAwake is set before the component wakes;
    // activating it first would let the default decide whether it plays.
    ParticleSystem& Make(bool play = true) {
        auto& o = eng::GameObject::Create("fx", nullptr, false);
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.playOnAwake = play;
        o.SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieWithTheirLifetime) {
    auto& ps = Make();
    ps.emissionRate = 20.0f;
    ps.startLifetime = 0.5f;
    ps.startSize = 0.3f;
    ps.startColor = eng::Color(1, 0, 0, 1);
    // 20 per second for 0.25 s gives 5 particles, and none has reached its 0.5 s lifetime yet.
    Advance(0.25);
    EXPECT_NEAR(ps.particleCount(), 5, 1);
    Advance(1.0);
    // Steady state: rate x lifetime alive at once.
    EXPECT_NEAR(ps.particleCount(), 10, 1);
    for (const Particle& p : ps.particles()) {
        EXPECT_EQ(p.startSize, 0.3f);
        EXPECT_EQ(p.startColor, eng::Color32(255, 0, 0, 255));
        EXPECT_GT(p.remainingLifetime, 0.0f);
        EXPECT_LE(p.remainingLifetime, 0.5f);
    }
    // Stop() ends emission but lets living particles run out. After 0.6 s even the youngest has
    // passed its 0.5 s, and only then is the system expected to be idle.
    ps.Stop();
    Advance(0.6);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, FollowsGameTimeAndPausing) {
    auto& ps = Make();
    ps.emissionRate = 100.0f;
    eng::Time::timeScale = 0.0f;
    Advance(1.0);
    EXPECT_EQ(ps.particleCount(), 0);
    // Time runs again before Pause(), otherwise the second zero count would be owed to the stopped
    // clock and not to pausing.
    eng::Time::timeScale = 1.0f;
    ps.Pause();
    Advance(0.5);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Play();
    Advance(0.1);
    EXPECT_GT(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, CappedAtMaxParticlesAndGravityPullsDown) {
    auto& ps = Make();
    // 1000 per second over 0.5 s asks for 500 particles and 8 may live. The 10 s lifetime keeps
    // those first 8 alive, and the zero start speed means their downward velocity comes from
    // gravity alone.
    ps.maxParticles = 8;
    ps.emissionRate = 1000.0f;
    ps.startSpeed = 0.0f;
    ps.gravityModifier = 1.0f;
    ps.startLifetime = 10.0f;
    Advance(0.5);
    ASSERT_EQ(ps.particleCount(), 8);
    for (const Particle& p : ps.particles()) EXPECT_LT(p.velocity.y, -1.0f);
    ps.Emit(5);
    EXPECT_EQ(ps.particleCount(), 8);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemEmitsForItsDurationOnly) {
    auto& ps = Make();
    ps.loop = false;
    ps.duration = 0.5f;
    ps.emissionRate = 10.0f;
    ps.startLifetime = 100.0f;
    // Emission lasts 0.5 s of the 2 s, so 10 per second yields about 5. The long lifetime keeps
    // them all countable at the end.
    Advance(2.0);
    EXPECT_NEAR(ps.particleCount(), 5, 1);
    EXPECT_FALSE(ps.isEmitting());
}

// Strobe lamps: code places one particle per lamp and reads them back by index.
TEST_F(ParticleSystemTest, ParticlesSetByCodeStayInPlaceAndInOrder) {
    auto& ps = Make(false);
    ps.emissionRate = 0.0f;
    std::vector<Particle> lamps(6);
    for (int i = 0; i < 6; ++i) {
        lamps[i].position = {static_cast<float>(i), 1.0f, 0.0f};
        lamps[i].startSize = 0.5f + i;
        // The last three are fully transparent. They must keep their slots all the same, because
        // the caller matches particles to lamps by index.
        lamps[i].startColor = eng::Color32(255, 0, 0, i < 3 ? 255 : 0);
    }
    ps.SetParticles(lamps);
    Advance(5.0);
    std::vector<Particle> back;
    ASSERT_EQ(ps.GetParticles(back), 6);
    ASSERT_GE(back.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(back[i].position, lamps[i].position);
        EXPECT_EQ(back[i].startSize, lamps[i].startSize);
        EXPECT_EQ(back[i].startColor, lamps[i].startColor);
    }
    // SetParticles replaces the whole set: only the first two of the six are taken and the earlier
    // ones are gone.
    ps.SetParticles(lamps, 2);
    EXPECT_EQ(ps.particleCount(), 2);
    // A bigger buffer than asked keeps its size; only the first count are meaningful.
    std::vector<Particle> big(10);
    EXPECT_EQ(ps.GetParticles(big), 2);
    EXPECT_EQ(big.size(), 10u);
    // The cap holds for particles set by code too, so six offered leave three.
    ps.maxParticles = 3;
    ps.SetParticles(lamps);
    EXPECT_EQ(ps.particleCount(), 3);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    auto& ps = Make();
    ps.simulationSpace = eng::SimulationSpace::World;
    ps.emissionRate = 0.0f;
    ps.startSpeed = 0.0f;
    // With no spread and no speed the particle is born exactly at the emitter and stays there. Its
    // x must remain 10 after the emitter moves to 50; a particle tied to the emitter would have
    // moved along.
    ps.shapeRadius = 0.0f;
    ps.transform().SetPosition({10, 0, 0});
    ps.Emit(1);
    ps.transform().SetPosition({50, 0, 0});
    Advance(0.1);
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_NEAR(ps.particles()[0].position.x, 10.0f, 1e-4f);
}

}  // namespace
