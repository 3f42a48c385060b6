#pragma once
// Remembers the links it was asked to open, refusing what the real one refuses.
#include <string>
#include <vector>

#include "platform/device/LinkOpener.h"

namespace fake {

class LinkOpener : public eng::LinkOpener {
public:
    std::vector<std::string> opened;
    std::vector<std::string> refused;
    bool Open(std::string_view url) override {
        (IsAllowed(url) ? opened : refused).emplace_back(url);
        return IsAllowed(url);
    }
};

}  // namespace fake
