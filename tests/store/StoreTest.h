#pragma once
// Store tests run on the process-wide store, which the engine fixture points
// at a fresh folder; Reopen proves what a restart of the game would see.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/store/DataFolder.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreFile.h"
#include "support/EngineFixture.h"

namespace test {

class StoreTest : public EngineTest {
protected:
    ~StoreTest() override { eng::StoreFile::CloseDefault(); }

    eng::SaveStore& store() { return eng::SaveStore::Default(); }
    eng::Prefs& prefs() { return eng::Prefs::Default(); }
    void Reopen() { eng::StoreFile::CloseDefault(); }
    std::filesystem::path storePath() const { return eng::DataFolder::Path() / eng::StoreFile::kFileName; }
};

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs `body` in a child process and returns its exit code (100 + the signal
// when one ended it); the child may drop privileges or limits, or leave
// without closing its store, without touching this process.
template <class Fn> int InChild(Fn body) {
    pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

}  // namespace test
