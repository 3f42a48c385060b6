#pragma once
// The strobe lamps drawn as glowing particles, one per lamp: the first half
// of the lamps are the left side, the second half the right. The strobe
// patterns (StrobeFlasher) show and hide sides; the particle system below
// this object is switched off while every lamp is dark.
//
// Hiding only marks the lamps dark in the buffer; the buffer reaches the
// particles at the next display, so after a hide, showing one side shows that
// side alone.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Gradient.h"
#include "platform/render/Particle.h"

namespace eng {
class ParticleSystem;
}

namespace game {

enum class eStrobeSide : int32_t { ALL = 0, LEFT = 1, RIGHT = 2 };

struct ParticleDecalData {
    eng::Vector3 position{0.0f};  // in the particle system's space
    float size = 0.3f;
    eng::Color color = eng::Color::White();
};

class StrobeLightController : public eng::Component {
public:
    std::vector<ParticleDecalData> decalData;
    int32_t maxDecal = 6;  // set to the number of lamps when created
    eng::Gradient colorGradient;

    // `side` is an eStrobeSide; any other value shows every lamp.
    void DisplayParticle(int32_t side);
    // Every lamp dark, whatever the side.
    void HideParticle(int32_t side);
    void HideAllParticle();
    void RandomColor();
    void UniformRandomColor();
    void ChangeColor(eng::Color c);
    // A set-up aid: adds the mirror image (x negated) of every lamp, last first.
    void Mirror();

    eng::ParticleSystem* strobeParticles() const { return particles_.get(); }
    const std::vector<eng::Particle>& buffer() const { return buffer_; }

    void Awake() override;

private:
    eng::Ref<eng::ParticleSystem> particles_;
    std::vector<eng::Particle> buffer_;
};

}  // namespace game
