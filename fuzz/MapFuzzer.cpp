// A map file as a map maker (or a damaged download) may leave it: any bytes
// through the reader, the lane graph, the checks and the walking paths. It
// may find problems; it must not crash or hang, every problem must name its
// place in the file, and every lane must lead only to lanes that exist.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "FuzzTarget.h"
#include "platform/engine/Log.h"
#include "world/map/MapFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::LogCapture quiet;
    const auto file = game::map::MapFile::FromText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& p : file.problems)
        if ((!p.path.empty() && p.path[0] != '/') || p.message.empty()) std::abort();
    for (const auto& point : file.lanes.points) {
        if (!std::isfinite(point.position.x) || !std::isfinite(point.position.z)) std::abort();
        for (int32_t n : point.next)
            if (n < 0 || static_cast<size_t>(n) >= file.lanes.points.size()) std::abort();
    }
    for (const auto& point : file.walks.points)
        for (int32_t n : point.next)
            if (n < 0 || static_cast<size_t>(n) >= file.walks.points.size()) std::abort();
    return 0;
}
