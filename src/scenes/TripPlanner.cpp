/*
 * Plans a trip over the city's lanes and tracks which target comes next. Plan picks the terminal,
 * chooses and orders the bus stops, then joins the legs into `way`; it runs on request and on each
 * OnTripStart while the component is enabled. Zones are first turned into lane points, and all
 * planning distances run between those. Update only shortens `targets` as the bus passes them and
 * leaves `way` as planned.
 */
#include "scenes/TripPlanner.h"

#include <algorithm>
#include <limits>
#include <random>

#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "core/GameManager.h"
#include "core/HalteBehaviour.h"
#include "core/TerminalBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "world/map/LaneGraph.h"
#include "world/map/MapFile.h"

namespace scenes {

namespace {

constexpr const char* kBusStopTag = "busStop";  // a map's features carry their kind as their tag
constexpr const char* kTerminalTag = "terminal";
constexpr float kUnreachable = std::numeric_limits<float>::max();

// Whether a bus heading along `way` has the zone on its door's side.
bool DoorFaces(const game::TriggerCheckSpeed& zone, bool terminal, const eng::Vector3& way) {
    // `terminal` must tell the zone's real type, since the casts are unchecked. For a terminal the
    // sign of a cross product on the ground plane decides: heading (0,0,1) with forward (1,0,0)
    // gives 1, which faces; the opposite heading gives -1.
    if (!terminal) return static_cast<const game::HalteBehaviour&>(zone).OnRightSide(way);
    const eng::Vector3 f = static_cast<const game::TerminalBehaviour&>(zone).forward;
    return way.z * f.x - way.x * f.z > 0.0f;
}

}  // namespace

void TripPlanner::Awake() { Instance = this; }

void TripPlanner::OnDestroy() {
    // Another planner may have taken Instance since, and then it must stay.
    if (Instance.get() == this) Instance.reset();
}

void TripPlanner::OnEnable() { game::GameManager::OnTripStart.Add(this, &TripPlanner::PlanNextTrip); }
void TripPlanner::OnDisable() { game::GameManager::OnTripStart.Remove(this, &TripPlanner::PlanNextTrip); }

// The result closed: the next trip starts at the terminal this one ended at.
void TripPlanner::PlanNextTrip() { Plan(); }

std::string TripPlanner::NameOf(const eng::GameObject& zone) const {
    const eng::Transform* feature = zone.transform().parent();
    const std::string id = feature ? feature->gameObject().name : zone.name;
    if (file_)
        for (const auto& f : file_->map.features)
            if (f.id == id) return f.data.value("name", id);
    return id;
}

int32_t TripPlanner::LanePointOf(const game::TriggerCheckSpeed& zone, bool terminal) const {
    const auto& points = file_->lanes.points;
    const eng::Vector3 at = zone.transform().position();
    int32_t best = -1;
    // Starting at the limit rules out points 12 m away or more; after that only a strictly nearer
    // point wins, so of two equally near the earlier stays. The result is -1 when none fits.
    float nearest = kZoneToLaneMetres;
    for (size_t i = 0; i < points.size(); ++i) {
        const float d = eng::Distance(points[i].position, at);
        if (d >= nearest) continue;
        const eng::Vector3 way = route_->Direction(static_cast<int32_t>(i));
        if (eng::Magnitude(way) <= 0.0f || !DoorFaces(zone, terminal, way)) continue;
        nearest = d;
        best = static_cast<int32_t>(i);
    }
    return best;
}

float TripPlanner::Metres(int32_t from, int32_t to) {
    // leg_ is scratch space that each call overwrites, so a path wanted afterwards has to be asked
    // for again.
    return route_->Path(from, to, leg_) ? route_->Length(leg_) : kUnreachable;
}

void TripPlanner::Plan(float mostDetourMetres) {
    // Cleared first, so a plan that fails leaves no old trip behind: Next() gives null and Update
    // does nothing.
    targets.clear();
    way.clear();
    if (!file_) file_ = game::map::MapFile::Shared(game::map::MapFile::PathOf(city));
    if (!file_ || !file_->ok() || file_->lanes.points.empty()) {
        eng::Log("trip: " + city + " has no lanes to plan a trip on; the bus goes where it is driven");
        return;
    }
    if (!route_) route_.emplace(file_->lanes);
    ++planned;

    const std::string start = game::EasySaveManager::Start_Location();
    Target end;
    for (eng::GameObject* o : eng::GameObject::FindGameObjectsWithTag(kTerminalTag)) {
        auto* t = o->GetComponent<game::TerminalBehaviour>();
        if (!t || t->map == start) continue;
        end = {*t, NameOf(*o), LanePointOf(*t, true), true};
        if (end.lanePoint >= 0) break;
    }
    const int32_t from = route_->Nearest(transform().position(), transform().forward());
    if (!end.zone || end.lanePoint < 0 || from < 0) {
        eng::Log("trip: " + city + " has no terminal to drive to from \"" + start + "\"; the bus goes where it is driven");
        return;
    }

    // The stops that lengthen the way least; the seed draws the trip's among them.
    const float direct = Metres(from, end.lanePoint);
    struct Candidate {
        Target stop;
        float detour;
    };
    std::vector<Candidate> candidates;
    for (eng::GameObject* o : eng::GameObject::FindGameObjectsWithTag(kBusStopTag)) {
        auto* stop = o->GetComponent<game::HalteBehaviour>();
        if (!stop) continue;
        Target t{*stop, NameOf(*o), LanePointOf(*stop, false), false};
        if (t.lanePoint < 0) continue;
        const float there = Metres(from, t.lanePoint), on = Metres(t.lanePoint, end.lanePoint);
        // Unreachable legs are ruled out before the sum. With 300 m there, 500 m on and 700 m
        // direct the detour is 100 m, which a limit of 100 still admits.
        if (there == kUnreachable || on == kUnreachable || there + on - direct > mostDetourMetres) continue;
        // `detour` holds the whole length by way of the stop; `direct` is the same for all, so the
        // order comes out the same.
        candidates.push_back({std::move(t), there + on});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.detour < b.detour; });
    if (candidates.size() > static_cast<size_t>(kCandidateStops)) candidates.resize(kCandidateStops);
    if (drawStops) {
        std::mt19937 draw(seed * 2654435761u + static_cast<uint32_t>(planned));
        std::shuffle(candidates.begin(), candidates.end(), draw);
    }
    if (candidates.size() > static_cast<size_t>(kStopsPerTrip)) candidates.resize(kStopsPerTrip);

    // Called at in the order that drives least.
    auto byPoint = [](const Candidate& a, const Candidate& b) { return a.stop.lanePoint < b.stop.lanePoint; };
    // next_permutation visits every order only from a sorted start; three stops make at most six.
    std::sort(candidates.begin(), candidates.end(), byPoint);
    // Stands in if no order is drivable throughout, since no sum then gets below kUnreachable.
    std::vector<Candidate> best = candidates;
    float shortest = kUnreachable;
    do {
        float metres = 0.0f;
        int32_t at = from;
        for (const Candidate& c : candidates) {
            metres += Metres(at, c.stop.lanePoint);
            at = c.stop.lanePoint;
        }
        metres += Metres(at, end.lanePoint);
        if (metres < shortest) shortest = metres, best = candidates;
    } while (std::next_permutation(candidates.begin(), candidates.end(), byPoint));
    for (Candidate& c : best) targets.push_back(std::move(c.stop));
    targets.push_back(end);

    way.push_back(from);
    for (const Target& t : targets) {
        if (!route_->Path(way.back(), t.lanePoint, leg_)) continue;
        // A leg begins with the point `way` already ends on, so that one is left out.
        way.insert(way.end(), leg_.begin() + 1, leg_.end());
    }
    // On past the terminal, the straightest way, so a driver never comes to the end of it.
    for (float past = 0.0f; past < kPastTheEndMetres;) {
        const auto& p = file_->lanes.points[static_cast<size_t>(way.back())];
        if (p.next.empty()) break;
        const int32_t n = p.next.front();
        past += eng::Distance(p.position, file_->lanes.points[static_cast<size_t>(n)].position);
        way.push_back(n);
    }
    near_ = false;
    std::string names;
    for (const Target& t : targets) names += (names.empty() ? "" : ", ") + t.name;
    eng::Log("trip: " + std::to_string(static_cast<int>(route_->Length(way))) + " m from \"" + start + "\" by " + names);
    // Raised last, so listeners find targets and way complete; the early returns do not raise it.
    OnPlanned.Invoke();
}

void TripPlanner::Update() {
    if (targets.size() < 2) return;  // the terminal is left only by ending the trip there
    const game::TriggerCheckSpeed* zone = targets.front().zone.get();
    const float d = zone ? eng::Distance(zone->transform().position(), transform().position()) : kUnreachable;
    // Two distances keep a target from being dropped too early: at 500 m it stays because the bus
    // has not been near, at 20 m near_ is set, at 30 m it still stays, at 46 m it goes. A zone
    // that no longer exists goes at once.
    if (d < kNearMetres) near_ = true;
    if (!zone || (near_ && d > kLeftMetres)) {
        targets.erase(targets.begin());
        near_ = false;
    }
}

}  // namespace scenes
