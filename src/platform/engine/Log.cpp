/*
 * Writes lines to stderr or into the newest living LogCapture, whose echo flag decides whether
 * stderr gets them too.
 */
#include "platform/engine/Log.h"

#include <cstdio>

namespace eng {

static LogCapture* g_capture = nullptr;

void Log(std::string_view line) {
    if (g_capture) {
        g_capture->lines_.emplace_back(line);
        if (!g_capture->echo_) return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

// Captures stack through previous_, so they must be destroyed in reverse order of creation for the
// right one to be restored.
LogCapture::LogCapture(bool echoToStderr) : echo_(echoToStderr), previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t LogCapture::Count(std::string_view fragment) const {
    size_t n = 0;
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace eng
