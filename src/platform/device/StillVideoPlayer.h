#pragma once
// The desktop's video player: it checks that the file is there and shows one
// still frame (a dark picture with a play mark) instead of decoding it.
#include "platform/device/VideoPlayer.h"

namespace eng {

class StillVideoPlayer : public VideoPlayer {
public:
    static constexpr int32_t kWidth = 320;
    static constexpr int32_t kHeight = 180;

    bool Open(const std::filesystem::path& file) override;
    void Play() override;
    void Stop() override { playing_ = false; }
    bool isPlaying() const override { return playing_; }
    std::shared_ptr<Texture> texture() const override { return texture_; }

private:
    std::shared_ptr<Texture> texture_;
    bool open_ = false;
    bool playing_ = false;
};

}  // namespace eng
