#pragma once
// A place at a bus stop where one passenger waits, and how it stands there:
// the animation index (NPCAnimation) a passenger waiting here plays. Only
// those standing with index 0 are turned a little at random, so a queue of
// idle figures does not look drilled.
#include <cstdint>

#include "platform/engine/Component.h"

namespace game {

class HumanSpawnPoint : public eng::Component {
public:
    int32_t defaultAnimation = 0;
};

}  // namespace game
