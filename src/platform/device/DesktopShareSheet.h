#pragma once
// Sharing on a desktop: the file is copied into "shared" in the data folder,
// where the player can pick it up, and the request is logged.
#include <filesystem>

#include "platform/device/ShareSheet.h"

namespace eng {

class DesktopShareSheet : public ShareSheet {
public:
    explicit DesktopShareSheet(std::filesystem::path dataFolder) : folder_(std::move(dataFolder) / "shared") {}
    bool Share(const ShareRequest& request) override;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace eng
