/*
 * Shows the rating popup unless the stored answer is "Already"; each button stores its answer and
 * closes the popup through Answer.
 */
#include "ui/RateManager.h"

#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/store/Prefs.h"

namespace game {

void RateManager::Check() {
    RateManager* m = Instance.get();
    if (!m || eng::Prefs::Default().GetString(kRateKey) == kAlready) return;
    if (m->ratePopup) m->ratePopup->SetActive(true);
}

void RateManager::Agree() {
    if (!androidLink.empty()) eng::Device::Links().Open(androidLink);
    Answer(kAlready);
}

void RateManager::Later() { Answer(kLater); }

void RateManager::Never() { Answer(kNever); }

void RateManager::Answer(const char* answer) {
    eng::Prefs::Default().SetString(kRateKey, answer);
    if (ratePopup) ratePopup->SetActive(false);
}

void RateManager::Awake() { Instance = *this; }

void RateManager::OnDestroy() {
    // The comparison keeps a manager that is destroyed late from clearing an Instance that a newer
    // one has already taken.
    if (Instance.get() == this) Instance = {};
}

}  // namespace game
