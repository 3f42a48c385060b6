#include "traffic/SpawnSphere.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "traffic/SpawnCheck.h"
#include "traffic/SpawnPlacement.h"
#include "traffic/Waypoint.h"

namespace game {

void SpawnSphere::AddWaypoint(Waypoint* p) {
    if (!p) return;
    // Makes room for one entry: at size 4 it erases 4 - 4 + 1 = 1 from the front.
    if (wp.size() >= kMaxCandidates) wp.erase(wp.begin(), wp.begin() + long(wp.size() - kMaxCandidates + 1));
    wp.emplace_back(p);
}

void SpawnSphere::RemoveWaypoint(Waypoint* p) {
    auto it = std::find_if(wp.begin(), wp.end(), [p](const eng::Ref<Waypoint>& w) { return w.get() == p; });
    if (it != wp.end()) wp.erase(it);
}

void SpawnSphere::Spawn() {
    StopRoutine(kRoutine);
    StartRoutine(kRoutine, SpawnCar());
}

// One routine for the scene's life, so a running sphere allocates nothing:
// each burst's passes, then the wait before the next.
eng::Routine SpawnSphere::SpawnCar() {
    for (;;) {
        const int passes = SpawnPlacement::Passes(wp.size());
        for (int i = 0; i < passes; ++i) {
            Probe();
            co_await eng::Wait(kPassEvery);
        }
        co_await eng::Wait(kBurstEvery);
    }
}

void SpawnSphere::Probe() {
    // A waypoint destroyed with its map leaves an empty entry behind.
    std::erase_if(wp, [](const eng::Ref<Waypoint>& w) { return !w; });
    SpawnCheck* probe = checker.get();
    if (wp.empty() || !probe) return;
    Waypoint& at = *wp[size_t(eng::Random::Range(0, int(wp.size())))];
    // A probe still waiting at another spot starts over here.
    probe->gameObject().SetActive(false);
    probe->transform().SetPosition(at.transform().position());
    probe->transform().SetRotation(at.transform().rotation());
    probe->waypoint = &at;
    probe->gameObject().SetActive(true);
}

void SpawnSphere::Awake() { Instance = this; }

void SpawnSphere::Start() { Spawn(); }

void SpawnSphere::OnDestroy() {
    // Another sphere may have taken over Instance since; its entry must stay.
    if (Instance.get() == this) Instance.reset();
}

}  // namespace game
