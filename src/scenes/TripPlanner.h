#pragma once
// The trip the bus is on: from where it stands to the terminal the trip ends
// at (the city's terminal that is not the trip's start), by way of a few of
// the city's bus stops, and the way along the lanes through them. The stops
// are those that lengthen the way least (with `drawStops`, drawn by `seed`
// among a few more), called at in the order that drives least. A target counts as reached once the bus has
// come near it and left it behind; a trip end plans the next trip from the
// terminal it ended at. The guidance shows the player the way to the next
// target; the built-in driver drives it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "world/map/LaneRoute.h"

namespace game {
class TriggerCheckSpeed;
class TerminalBehaviour;
namespace map {
class MapFile;
}
}  // namespace game

namespace scenes {

class TripPlanner : public eng::Component {
public:
    static constexpr int kStopsPerTrip = 3;
    static constexpr int kCandidateStops = 6;      // the stops that lengthen the way least, drawn from
    static constexpr float kZoneToLaneMetres = 12.0f;  // a zone's lane point lies at most this far from it
    static constexpr float kNearMetres = 25.0f;    // the bus has come to a target
    static constexpr float kLeftMetres = 45.0f;    // and, this far again, left it behind
    static constexpr float kPastTheEndMetres = 120.0f;  // the way goes on past the terminal, so a driver never runs out of it

    struct Target {
        eng::Ref<game::TriggerCheckSpeed> zone;
        std::string name;       // as the city's signs spell it
        int32_t lanePoint = -1; // where the way passes it, with the zone on the door's side
        bool terminal = false;
    };

    static inline eng::Ref<TripPlanner> Instance;
    static inline uint32_t seed = 1;  // --seed: which stops a trip calls at, and who waits there
    // Whether the seed draws the stops; otherwise a trip takes those that
    // lengthen it least, so a first trip is a short one.
    static inline bool drawStops = false;

    std::string city;
    std::vector<Target> targets;  // still to come, in order; the terminal last
    std::vector<int32_t> way;     // lane points from the bus to past the terminal
    int32_t planned = 0;          // trips planned so far

    // Raised each time a new way is planned.
    static inline eng::Event<> OnPlanned;

    static constexpr float kAnyDetour = 1.0e9f;
    static constexpr float kOnTheWayMetres = 100.0f;  // a stop that lengthens the way no more than this lies on it

    // Plans the trip from where the bus stands now, by stops that lengthen
    // the way to the terminal by at most `mostDetourMetres` (a drive resumed
    // on its way goes on by the stops on that way, not back to others).
    void Plan(float mostDetourMetres = kAnyDetour);
    const Target* Next() const { return targets.empty() ? nullptr : &targets.front(); }
    const Target* Destination() const { return targets.empty() ? nullptr : &targets.back(); }
    game::map::LaneRoute* Route() { return route_ ? &*route_ : nullptr; }
    const game::map::MapFile* File() const { return file_.get(); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlanNextTrip();
    std::string NameOf(const eng::GameObject& zone) const;
    int32_t LanePointOf(const game::TriggerCheckSpeed& zone, bool terminal) const;
    float Metres(int32_t from, int32_t to);

    std::shared_ptr<const game::map::MapFile> file_;
    std::optional<game::map::LaneRoute> route_;
    std::vector<int32_t> leg_;
    bool near_ = false;  // the bus has come to the next target
};

}  // namespace scenes
