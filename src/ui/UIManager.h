#pragma once
// The driving screen. For now it carries its continue event, raised when the
// player closes the trip result; figures still walking away from the bus at a
// terminal listen to it to leave the scene.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace game {

class UIManager : public eng::Component {
public:
    static inline eng::Event<> OnContinue;
};

}  // namespace game
