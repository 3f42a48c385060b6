#pragma once
// Keeps the sound source on its object silent while the game is muted: the
// stored mute setting at start, then every change of the setting on the
// driving screen.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class AudioSource;
}

namespace game {

class AudioBehaviour : public eng::Component {
public:
    eng::Ref<eng::AudioSource> audio;  // found on this object when created

    // Volume 0 when `b`, else 1.
    void Mute(bool b);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
