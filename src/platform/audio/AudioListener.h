#pragma once
// The ears of the scene, usually on the camera. Positional sounds are heard
// from the first enabled listener; with none, they are heard at full volume.
#include "platform/engine/Component.h"

namespace eng {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
