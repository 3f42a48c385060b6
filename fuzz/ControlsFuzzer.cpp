// controls.json as a player may leave it: any bytes through the controls
// loader. It may refuse the file; it must not crash, hang or leave an action
// without its name.
#include <cstdlib>
#include <string_view>

#include "FuzzTarget.h"
#include "platform/desktop/InputMap.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::LogCapture quiet;
    eng::InputMap map = eng::InputMap::Defaults();
    map.LoadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzzed");
    if (map.actions().size() != eng::InputMap::Defaults().actions().size()) std::abort();
    for (const auto& a : map.actions())
        if (!map.Find(a.name)) std::abort();
    return 0;
}
