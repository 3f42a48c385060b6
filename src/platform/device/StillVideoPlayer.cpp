/*
 * Open checks the file and paints one fixed picture into the texture; Play only sets a flag, and
 * needs a successful Open first.
 */
#include "platform/device/StillVideoPlayer.h"

#include <cstdlib>
#include <system_error>

#include "platform/engine/Log.h"

namespace eng {

bool StillVideoPlayer::Open(const std::filesystem::path& file) {
    std::error_code ec;
    playing_ = false;
    // The size is no proof alone: on an error file_size returns the largest value, so the error
    // code is tested last.
    open_ = std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) > 0 && !ec;
    if (!open_) {
        Log("video: cannot open " + file.string());
        return false;
    }
    // Made once and repainted by later opens, so holders of the pointer keep the current picture.
    if (!texture_) texture_ = Texture::Create(kWidth, kHeight);
    if (!texture_) return open_ = false;
    texture_->name = file.filename().string();
    texture_->Fill(Color32(40, 44, 52));
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            // A right-pointing play mark in the middle.
            const int32_t dx = x - kWidth / 2 + 20, dy = std::abs(y - kHeight / 2);
            // At dx 0 dy may reach 29; at dx 44 only 0.
            if (dx >= 0 && dx < 45 && dy * 45 < (45 - dx) * 30) texture_->SetPixel(x, y, Color32(240, 240, 240));
        }
    }
    texture_->Apply();
    return true;
}

void StillVideoPlayer::Play() {
    if (!open_) {
        Log("video: nothing to play; open a file first");
        return;
    }
    playing_ = true;
}

}  // namespace eng
