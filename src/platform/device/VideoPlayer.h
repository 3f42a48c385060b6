#pragma once
// Plays a video file into a texture that a widget or material shows. The
// texture's version() grows with each new frame, so the renderer re-uploads it.
#include <filesystem>
#include <memory>

#include "platform/render/Texture.h"

namespace eng {

class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    // False (and a log line) when the file is missing or unreadable.
    virtual bool Open(const std::filesystem::path& file) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool isPlaying() const = 0;
    // Where the frames go; none until a file is open.
    virtual std::shared_ptr<Texture> texture() const = 0;
};

}  // namespace eng
