#pragma once
// The passenger templates every scene hands out from its pool: men and women
// in each clothing variant of the people models, with their walk controller,
// the animation list in the models' order, a look-ahead feeler for queueing
// and a few clothing tints to draw from.
#include <memory>
#include <vector>

#include "platform/engine/Prefab.h"

namespace game {
class PassengerBehaviour;
}

namespace scenes {

using PassengerTemplate = eng::Prefab<game::PassengerBehaviour>;

// Made once, alive for the whole run (pools key on them).
const std::vector<std::unique_ptr<PassengerTemplate>>& PassengerTemplates();
// One of them, drawn at random.
const PassengerTemplate& RandomPassenger();

}  // namespace scenes
