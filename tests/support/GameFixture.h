#pragma once
// The base of game tests: an engine test whose progress store lives in the
// test's own data folder, reopened on demand to prove what survives a restart.
// Header only, so engine-part test programs that never include it need no store.
#include <sqlite3.h>

#include <string>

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

    // Writes a row as another program (or a damaged disk) would leave it, with a
    // value the game itself refuses to save: `sqlValue` is SQL, e.g. "NULL" or
    // "9e999" (infinity). The store is closed first and reopens on next use.
    void EditStoredRow(const std::string& key, const std::string& type, const std::string& sqlValue) {
        RestartStore();
        const std::string file = (dataDir.path() / eng::StoreFile::kFileName).string();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string sql = "INSERT OR REPLACE INTO save (key, type, value) VALUES ('" + key + "', '" + type +
                                "', " + sqlValue + ")";
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
};

}  // namespace test
