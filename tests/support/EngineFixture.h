#pragma once
// The base of engine-backed tests: a fresh engine stepped by hand, a captured
// log and a fresh data folder. Tests step simulated time; nothing sleeps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace test {

// A folder that exists for one test and is removed after it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(std::make_unique<eng::Engine>()) {
        eng::Random::InitState(12345);
        eng::Clock::UseSystem();
        // The data folder follows XDG_DATA_HOME: saves land in this test's folder.
        ::setenv("XDG_DATA_HOME", dataDir.str().c_str(), 1);
    }
    ~EngineTest() override {
        engine.reset();
        eng::Clock::UseSystem();
    }

    // Runs frames at 60 a second for `seconds` of real time.
    int Advance(double seconds, float frameRate = 60.0f) { return engine->Advance(seconds, frameRate); }
    void Frame(float dt = 1.0f / 60.0f) { engine->Frame(dt); }

    eng::LogCapture log;
    TempDir dataDir;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace test
