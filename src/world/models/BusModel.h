#pragma once
// The player's intercity coach, 12 m long, in the frame of the bus rig
// (origin between the axles, z forward, wheel centres where the rig's wheel
// colliders rest). Parts the game reaches by name:
//   BodySHD / BodySDD     the standard high-deck body and the double-decker one
//                         (BodySHD is the bus state's `bodySHD`; a DoubleDeckerSwitch
//                         shows BodySDD whenever BodySHD is hidden)
//   TyreFL/FR/RL/RR       wheels (tyre with its "Velg" rim), posed by wheel models
//   DoorHinge             the passenger door's hinge (left side, at the door's back edge, turned to
//                         face backwards); the door swings out about it
//   FrontBumper, RearBumper   swappable bumper meshes (MeshFilter)
//   Lights, HeadlightL/R, TaillightL/R, LightFlare1/2, SeinKiri, SeinKanan,
//   BinarSeinKiri, BinarSeinKanan, Strobo (StrobeL0.., StrobeR0..)   lamps and their glows
//   WiperL, WiperR        wiper pivots; SpionL, SpionR  mirrors
//   Interior/Seat         the 40 seats (22 on the driver's side, 18 behind the door)
// Indonesia drives on the left: the door faces the left kerb, the driver sits on the right.
//   DriverSeat, SteeringWheel, Dashboard, CabinEye    the cabin
//   Stair0, Stair1, Stair2   the boarding path at the door; DriverWindow  where the officer stands
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "world/models/Model.h"

namespace game::models {

class BusModel {
public:
    static constexpr float kLength = 12.0f;
    static constexpr float kWidth = 2.5f;
    static constexpr float kGroundY = 0.2f;        // where the tyres meet the road, in the rig's frame
    static constexpr float kWheelCentreY = 0.7f;   // wheel centres at rest
    static constexpr float kWheelRadius = 0.5f;
    static constexpr float kFloorY = kGroundY + 1.36f;  // the passengers' floor
    static constexpr float kSeatCushionTop = 0.52f;  // above the seat's point on the floor
    static constexpr float kDoorSide = -1.0f;        // sign of x of the door's side: the left, where the kerb is
    static constexpr float kDriverSide = -kDoorSide;
    static constexpr int kSeatsDriverSide = 22;
    static constexpr int kSeatsDoorSide = 18;
    static constexpr int kFrontBumpers = 3;
    static constexpr int kRearBumpers = 3;

    // The materials the garage and bus controls change, shared by every bus.
    struct Materials {
        std::shared_ptr<eng::Material> livery;  // body paint: main texture is a livery
        std::shared_ptr<eng::Material> kaca;    // window glass: also takes the livery
        std::shared_ptr<eng::Material> velg;    // rims: texture offset picks the design
        std::shared_ptr<eng::Material> lamp;    // lamp lenses: offset (0, 0.56) lights them
    };
    static const Materials& SharedMaterials();

    // The coach (built once). Wheel names follow the rig's colliders with "Tyre" for "Wheel".
    static const Model& Get();
    static const std::vector<std::shared_ptr<eng::Mesh>>& FrontBumpers();
    static const std::vector<std::shared_ptr<eng::Mesh>>& RearBumpers();
    // Strobe lamp positions in the bus's frame, the left side first.
    static const std::vector<eng::Vector3>& StrobePositions();
};

// Shows the double-decker body exactly while the standard body is hidden, so
// the bus state's one body switch dresses both.
class DoubleDeckerSwitch : public eng::Component {
public:
    eng::Ref<eng::GameObject> bodySHD, bodySDD;

    void LateUpdate() override;
};

}  // namespace game::models
