#pragma once
// Plain diagnostic lines: no level, no prefix. Lines go to stderr and to any
// open LogCapture (tests read those).
#include <string>
#include <string_view>
#include <vector>

namespace eng {

void Log(std::string_view line);

class LogCapture {
public:
    explicit LogCapture(bool echoToStderr = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend void Log(std::string_view line);
    std::vector<std::string> lines_;
    bool echo_;
    LogCapture* previous_;
};

}  // namespace eng
