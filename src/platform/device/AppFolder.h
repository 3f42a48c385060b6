#pragma once
// The app's private data folder, where saves, screenshots and caches live.
#include <filesystem>

namespace eng {

class AppFolder {
public:
    virtual ~AppFolder() = default;
    virtual std::filesystem::path Path() const = 0;
};

}  // namespace eng
