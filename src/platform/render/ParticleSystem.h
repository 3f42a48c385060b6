#pragma once
// Emits, moves and ages camera-facing particles in game time. The buffer is
// reserved for maxParticles when the system wakes (or the limit changes), so
// a warm system allocates nothing per frame. GetParticles/SetParticles give
// code the whole buffer, e.g. to place one glowing particle per strobe lamp.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Particle.h"

namespace eng {

enum class SimulationSpace : uint8_t { Local, World };

class ParticleSystem : public Component {
public:
    // Main settings, read when a particle is born.
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;  // times 9.81 m/s^2 downwards
    int32_t maxParticles = 1000;
    bool loop = true;
    float duration = 5.0f;  // seconds of emission of a system that does not loop
    bool playOnAwake = true;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    // Emission: particles per second while playing, plus the birth shape, a
    // cone about the forward axis of shapeAngle degrees from a disc of shapeRadius.
    float emissionRate = 10.0f;
    float shapeAngle = 25.0f;
    float shapeRadius = 1.0f;
    std::shared_ptr<Material> material;

    void Play();
    // Stops emitting; living particles run out their lifetime unless `clear`.
    void Stop(bool clear = false);
    void Pause();
    void Clear();
    // Births `count` particles now, playing or not (capped at maxParticles).
    void Emit(int32_t count);
    // Steps the system by `dt` seconds; Update does this with the frame time.
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && !paused_; }
    float time() const { return time_; }
    int32_t particleCount() const { return static_cast<int32_t>(particles_.size()); }

    // Copies the living particles into `out` (grown when too small) and returns their number.
    int32_t GetParticles(std::vector<Particle>& out) const;
    // Replaces the living particles with the first `count` of `in` (all when negative), capped at maxParticles.
    void SetParticles(const std::vector<Particle>& in, int32_t count = -1);
    const std::vector<Particle>& particles() const { return particles_; }

    // Deterministic emission (tests and replays); each system has its own sequence.
    void SetRandomSeed(uint32_t seed) { rng_ = seed ? seed : 1u; }

    static const std::vector<ParticleSystem*>& all();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Reserve();
    void Birth();
    float NextRandom();  // 0..1

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    uint32_t rng_ = 0x9E3779B9u;
    bool playing_ = false;
    bool paused_ = false;
    int32_t slot_ = -1;
};

}  // namespace eng
