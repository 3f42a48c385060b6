/*
 * Steps a particle buffer by the frame time: Simulate ages and moves the living particles, then
 * turns the emission rate into whole births, which Emit hands to Birth one at a time. Pausing
 * freezes both halves of the step, while stopping ends only the births. Reserve sizes the shared
 * buffer before particles are added.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/render/Registry.h"

namespace eng {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;
}  // namespace

void ParticleSystem::Awake() {
    Reserve();
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { Registry<ParticleSystem>::Add(*this, slot_); }
void ParticleSystem::OnDisable() { Registry<ParticleSystem>::Remove(slot_); }
const std::vector<ParticleSystem*>& ParticleSystem::all() { return Registry<ParticleSystem>::all(); }

void ParticleSystem::Update() { Simulate(Time::deltaTime); }

void ParticleSystem::Reserve() {
    maxParticles = std::max(maxParticles, 0);
    if (particles_.capacity() < static_cast<size_t>(maxParticles)) particles_.reserve(static_cast<size_t>(maxParticles));
}

void ParticleSystem::Play() {
    // A one-shot system that ran its full duration starts over; one paused midway goes on from its
    // time_.
    if (!loop && time_ >= duration) time_ = 0.0f;
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    paused_ = false;
    emitCarry_ = 0.0f;
    time_ = 0.0f;
    if (clear) Clear();
}

void ParticleSystem::Pause() { paused_ = true; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int32_t count) {
    Reserve();
    for (int32_t i = 0; i < count; ++i) Birth();
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0.0f) return;
    // Age and move; the survivors keep their order, so code that placed particle k finds it at k.
    Vector3 fall = Vector3(0.0f, -kGravity * gravityModifier, 0.0f) * dt;
    // Compacts in place: kept never passes i, so a survivor is written only to a slot already
    // read.
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) continue;
        p.velocity += fall;
        p.position += p.velocity * dt;
        particles_[kept++] = p;
    }
    particles_.resize(kept);

    if (!playing_) return;
    time_ += dt;
    float emitting = dt;
    if (!loop && time_ > duration) {
        // Only the part of the step before duration emits: with duration 5, time_ 5.02 and dt
        // 0.05, that is 0.03 s.
        emitting = std::max(0.0f, dt - (time_ - duration));
        playing_ = false;
    }
    // Fractions of a particle carry over: at 10 per second, a step of 1/60 s adds 0.167, so a
    // birth comes about every sixth step.
    emitCarry_ += std::max(emissionRate, 0.0f) * emitting;
    int32_t births = static_cast<int32_t>(emitCarry_);
    emitCarry_ -= static_cast<float>(births);
    Emit(births);
}

void ParticleSystem::Birth() {
    if (static_cast<int32_t>(particles_.size()) >= maxParticles) return;
    // The square root spreads births evenly over the disc; without it they would crowd the centre.
    float r = shapeRadius * std::sqrt(NextRandom());
    float a = 2.0f * kPi * NextRandom();
    Vector3 origin{r * std::cos(a), r * std::sin(a), 0.0f};
    // A direction inside the cone, uniform over the cap's solid angle.
    float cosMax = std::cos(Clamp(shapeAngle, 0.0f, 180.0f) * Deg2Rad);
    float cosT = 1.0f - NextRandom() * (1.0f - cosMax);
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float b = 2.0f * kPi * NextRandom();
    Vector3 dir{sinT * std::cos(b), sinT * std::sin(b), cosT};

    Particle p;
    p.position = origin;
    p.velocity = dir * startSpeed;
    // World particles take the transform once, at birth, so they do not follow the object
    // afterwards.
    if (simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(origin);
        p.velocity = t.TransformDirection(p.velocity);
    }
    p.startSize = startSize;
    p.startColor = Color32::From(startColor);
    p.startLifetime = p.remainingLifetime = startLifetime;
    particles_.push_back(p);
}

// Xorshift: a nonzero state never becomes zero, and SetRandomSeed keeps 0 out. The top 24 bits fit
// a float exactly, so the result stays below 1.
float ParticleSystem::NextRandom() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

int32_t ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    // The vector only grows, so entries past the returned count are left over from before.
    if (out.size() < particles_.size()) out.resize(particles_.size());
    std::copy(particles_.begin(), particles_.end(), out.begin());
    return particleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int32_t count) {
    Reserve();
    size_t n = count < 0 ? in.size() : std::min(in.size(), static_cast<size_t>(count));
    n = std::min(n, static_cast<size_t>(maxParticles));
    particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace eng
