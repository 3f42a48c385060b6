#pragma once
// Where the player's bus starts a drive in a city: when enabled, the start
// point of the trip's starting terminal puts the bus here (position and
// rotation, through BusElementAssistant::SpawnBus, which also shows its
// camera and the driving screen) and stores its location as the start. A
// saved drive ("lastposition") wins over every start point; a start point of
// another terminal does nothing.
#include <string>

#include "platform/engine/Component.h"

namespace game {

class SpawnPoint : public eng::Component {
public:
    std::string location = "BDG";  // the terminal code this start point belongs to
    float size = 2.0f;             // metres, the editor's marker cube; no effect in play

    // The start the driving scene chose (the stored start location, settled
    // before the city was added).
    static std::string ChosenStart();

    void OnEnable() override;
};

}  // namespace game
