#pragma once
// The telolet horn of a traffic bus, answering the player's: a second after
// each telolet of the player's bus it plays one of its melodies, never the
// last one (the bus keeps that for itself). The scene decides when a bus may
// answer (CanTelolet), e.g. while the player's bus is near.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class AudioSource;
}

namespace game {

class AITelolet : public eng::Component {
public:
    static constexpr float kAnswerDelay = 1.0f;  // seconds

    eng::Ref<eng::AudioSource> audio;
    std::vector<std::string> telolet;  // sound names of the bus's melodies

    // Subscribes (true) or unsubscribes (false) the answer to the player's telolet.
    void CanTelolet(bool b);
    void Telolet();

    void OnDisable() override;

private:
    eng::Routine Answer();
    bool listening_ = false;
};

}  // namespace game
