#pragma once
// The base of game tests: an engine test whose progress store lives in the
// test's own data folder, reopened on demand to prove what survives a restart.
// Header only, so engine-part test programs that never include it need no store.
#include "platform/store/DataFolder.h"
#include "platform/store/StoreFile.h"
#include "support/EngineFixture.h"

namespace test {

class GameTest : public EngineTest {
protected:
    GameTest() {
        eng::StoreFile::CloseDefault();
        eng::DataFolder::SetPath(dataDir.path());
    }
    ~GameTest() override {
        engine.reset();
        eng::StoreFile::CloseDefault();
        eng::DataFolder::SetPath({});
    }
    // Closes the store file; the next use opens it again, as after a restart.
    void RestartStore() { eng::StoreFile::CloseDefault(); }
};

}  // namespace test
