/*
 * Draws the lamps through a particle buffer that runs parallel to the lamp list. A display copies
 * place, size and colour into the chosen slots and sends the buffer on; a hide clears the alpha in
 * the slots and switches the particle object off. Colour changes touch only the list, so a lamp
 * shows its new colour when it is next displayed.
 */
#include "vehicle/StrobeLightController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/render/Color32.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void StrobeLightController::Awake() {
    if (auto* ps = GetComponentInChildren<eng::ParticleSystem>(true)) particles_ = *ps;
    maxDecal = static_cast<int32_t>(decalData.size());
    buffer_.assign(decalData.size(), eng::Particle{});
    if (particles_ && particles_->maxParticles < maxDecal) particles_->maxParticles = maxDecal;
}

void StrobeLightController::DisplayParticle(int32_t side) {
    // Six lamps split into 0 to 2 and 3 to 5; with seven, rounding down gives the left three and
    // the right four.
    const int32_t half = static_cast<int32_t>(static_cast<float>(maxDecal) * 0.5f);
    int32_t first = 0, end = maxDecal;
    if (side == static_cast<int32_t>(eStrobeSide::LEFT)) end = half;
    if (side == static_cast<int32_t>(eStrobeSide::RIGHT)) first = half;
    for (int32_t k = first; k < end && k < static_cast<int32_t>(buffer_.size()); ++k) {
        const ParticleDecalData& lamp = decalData[static_cast<size_t>(k)];
        eng::Particle& p = buffer_[static_cast<size_t>(k)];
        p.position = lamp.position;
        p.startSize = lamp.size;
        p.startColor = eng::Color32::From(lamp.color);
    }
    if (!particles_) return;
    particles_->gameObject().SetActive(true);
    // The whole buffer goes out, so lamps outside the chosen side appear as their slots last
    // stood, still lit unless a hide came first.
    particles_->SetParticles(buffer_);
}

void StrobeLightController::HideParticle(int32_t) {
    for (size_t k = 0; k < buffer_.size() && k < decalData.size(); ++k) {
        eng::Color dark = decalData[k].color;
        dark.a = 0.0f;
        buffer_[k].startColor = eng::Color32::From(dark);
    }
    if (particles_) particles_->gameObject().SetActive(false);
}

void StrobeLightController::HideAllParticle() {
    HideParticle(static_cast<int32_t>(eStrobeSide::LEFT));
    HideParticle(static_cast<int32_t>(eStrobeSide::RIGHT));
}

void StrobeLightController::RandomColor() {
    for (ParticleDecalData& lamp : decalData) lamp.color = colorGradient.Evaluate(eng::Random::value());
}

void StrobeLightController::UniformRandomColor() { ChangeColor(colorGradient.Evaluate(eng::Random::value())); }

void StrobeLightController::ChangeColor(eng::Color c) {
    for (ParticleDecalData& lamp : decalData) lamp.color = c;
}

void StrobeLightController::Mirror() {
    const size_t count = decalData.size();
    decalData.reserve(count * 2);
    // Walking backwards from the old end turns lamps 0, 1, 2 into 0, 1, 2, 2', 1', 0', so the
    // originals fill the first half and their images the second.
    for (size_t i = count; i-- > 0;) {
        ParticleDecalData copy = decalData[i];
        copy.position.x = -copy.position.x;
        decalData.push_back(copy);
    }
    maxDecal = static_cast<int32_t>(decalData.size());
    buffer_.resize(decalData.size());
}

}  // namespace game
