/*
 * Gives each TempDir object its own empty folder, told apart by process id and a shared counter,
 * so test programs running side by side never collide.
 */
#include "support/EngineFixture.h"

#include <atomic>
#include <unistd.h>

namespace test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("halte-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A process id can come round again, so a folder left by an earlier run is cleared first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error code form keeps a failed removal from throwing out of the destructor, which would
    // end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace test
