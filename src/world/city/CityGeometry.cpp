#include "world/city/CityGeometry.h"

#include "world/map/CityMap.h"

namespace game::city {

// Until the city's ground is built this makes nothing, so maps can be read,
// checked and bound before they can be seen.
struct CityGeometry::Work {
    bool done = false;
};

CityGeometry::CityGeometry(const map::CityMap&, eng::GameObject&) : work_(std::make_unique<Work>()) {}
CityGeometry::~CityGeometry() = default;

bool CityGeometry::BuildNext() {
    work_->done = true;
    return false;
}

float CityGeometry::progress() const { return work_->done ? 1.0f : 0.0f; }

}  // namespace game::city
