#pragma once
// Screen capture to PNG: read the back buffer, turn it upright, encode.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Screenshot {
public:
    // Reads the current framebuffer (RGBA) and writes it to `path`; false and a log line on failure.
    static bool Capture(const std::string& path, int width, int height);
    // GL rows run bottom-up; PNG rows run top-down.
    static void FlipRows(std::vector<uint8_t>& pixels, int width, int height, int channels);
    static bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
};

}  // namespace eng
