#pragma once
// The player of named sounds that scene buttons call ("Play Button_OK"). One
// lives for the whole game: the first made is published and kept across scene
// loads; one made by a later scene destroys itself at once.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace game {

class AudioManager : public eng::Component {
public:
    static inline eng::Ref<AudioManager> _Instance;

    void Play(const std::string& id);

    void Awake() override;
};

}  // namespace game
