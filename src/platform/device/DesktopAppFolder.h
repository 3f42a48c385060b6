#pragma once
// The desktop's app folder: a fixed folder, normally the game's data folder.
#include <filesystem>
#include <utility>

#include "platform/device/AppFolder.h"

namespace eng {

class DesktopAppFolder : public AppFolder {
public:
    explicit DesktopAppFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path Path() const override { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace eng
