#pragma once
// Remembers share requests instead of showing the share sheet.
#include <vector>

#include "platform/device/ShareSheet.h"

namespace fake {

class ShareSheet : public eng::ShareSheet {
public:
    std::vector<eng::ShareRequest> shared;
    bool Share(const eng::ShareRequest& r) override {
        shared.push_back(r);
        return true;
    }
};

}  // namespace fake
