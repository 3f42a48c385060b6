#pragma once
// Store tests run on the process-wide store, which the engine fixture points
// at a fresh folder; Reopen proves what a restart of the game would see.
#include <filesystem>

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

}  // namespace test
