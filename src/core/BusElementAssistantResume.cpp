// Resuming a drive from the resume data the last checkpoint saved. The keys
// are written one by one, so a crash between two writes or an edited file
// can leave any of them missing or damaged; each is read on its own, within
// its range, and what was mended is logged.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "core/HalteBehaviour.h"
#include "core/IntereriorChair.h"
#include "core/PassengerBehaviour.h"
#include "core/StoredNumber.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "util/ObjectPool.h"

namespace game {

namespace {

// Only the heading of a stored rotation: a damaged one must not lay the bus on its side.
eng::Quaternion Upright(const eng::Quaternion& stored, const eng::Quaternion& fallback) {
    eng::Vector3 ahead = stored * eng::Vec::forward;
    ahead.y = 0.0f;
    if (!(eng::Magnitude(ahead) > 0.0f)) ahead = fallback * eng::Vec::forward, ahead.y = 0.0f;
    if (!(eng::Magnitude(ahead) > 0.0f)) return eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    return eng::Quat::LookRotation(eng::Normalized(ahead));
}

void SeatPassengers(BusElementAssistant& bus, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const eng::Prefab<PassengerBehaviour>* model = HalteBehaviour::Passenger ? HalteBehaviour::Passenger() : nullptr;
        if (!model) {
            eng::Log("bus " + bus.gameObject().name + ": no passenger models are offered; " +
                     std::to_string(count - i) + " saved passengers are not seated again");
            return;
        }
        ObjectPool::CreatePool(*model);
        ObjectPool::Spawn(*model, bus.transform().position(), bus.transform().rotation()).SitOnBus();
    }
}

}  // namespace

bool BusElementAssistant::ContinueLastSession(const ResumePlacement& place) {
    BusElementAssistant* bus = _Instance.get();
    eng::SaveStore& s = eng::StoreFile::Default().save();
    if (!s.Exists(EasySaveManager::LAST_POS)) return false;
    if (!bus) {
        eng::Log("resume: no player's bus in the scene; the saved drive stays for the next start");
        return false;
    }
    bus->totalDistance = StoredNumber::LoadFloat(EasySaveManager::LAST_DISTANCE, 0.0f, 0.0f, kMostRawKm);

    // As many as there are seats to give: the seats held back for the body are not for passengers.
    const int32_t seats = bus->chairs ? std::max(0, bus->chairs->FreeCount() - bus->chairs->Limit()) : 0;
    SeatPassengers(*bus, StoredNumber::LoadInt(EasySaveManager::LAST_PASSENGER, 0, 0, seats));
    bus->teloletCount =
        StoredNumber::LoadInt(EasySaveManager::LAST_TELOLET, 0, 0, std::numeric_limits<int32_t>::max());

    const eng::Vector3 nowhere(std::numeric_limits<float>::quiet_NaN());
    const eng::Vector3 stored = StoredNumber::LoadVector3(EasySaveManager::LAST_POS, nowhere);
    std::optional<eng::Vector3> at;
    if (std::isfinite(stored.x) && std::isfinite(stored.y) && std::isfinite(stored.z))
        at = place ? place(stored) : std::optional<eng::Vector3>(stored);
    if (!at) {
        eng::Log("resume: the saved position of the bus is unusable; the bus starts where it stands, with the saved "
                 "trip counters");
        return true;
    }
    const eng::Quaternion standing = bus->transform().rotation();
    SpawnBus(*at, Upright(StoredNumber::LoadQuaternion(EasySaveManager::LAST_ROT, standing), standing));
    return true;
}

}  // namespace game
