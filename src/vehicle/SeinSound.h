#pragma once
// The indicator relay's click, called by the indicator animation's frames:
// "Winker_1" as the lamp comes on, "Winker_2" as it goes off.
#include "platform/engine/Component.h"

namespace game {

class SeinSound : public eng::Component {
public:
    void Winker1();
    void Winker2();
};

}  // namespace game
