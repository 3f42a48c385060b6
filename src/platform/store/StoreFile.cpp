#include "platform/store/StoreFile.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"

namespace eng {

namespace {

std::unique_ptr<StoreFile>& DefaultSlot() {
    static std::unique_ptr<StoreFile> slot;
    return slot;
}

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement that returns at most one row of text; `out` gets its first column.
int ExecOne(sqlite3* db, const char* sql, std::string* out = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW && out) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            *out = text ? text : "";
        }
        while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

}  // namespace

StoreFile& StoreFile::Default() {
    auto& slot = DefaultSlot();
    std::filesystem::path file = DataFolder::Path() / kFileName;
    if (!slot || slot->file() != file) {
        slot.reset();
        slot = std::make_unique<StoreFile>(file);
    }
    return *slot;
}

void StoreFile::CloseDefault() { DefaultSlot().reset(); }

StoreFile::StoreFile(std::filesystem::path file) : file_(std::move(file)) {
    std::string problem;
    Opened opened = TryOpen(problem);
    if (opened == Opened::Damaged) {
        Close();
        opened = MoveAside(problem) ? TryOpen(problem) : Opened::Failed;
    }
    if (opened != Opened::Ok) {
        Log("save store: cannot open " + file_.string() + ": " + problem +
            "; nothing will be remembered this run");
        Close();
    }
    save_ = std::make_unique<SaveStore>(db_);
    prefs_ = std::make_unique<Prefs>(db_);
}

StoreFile::~StoreFile() {
    save_.reset();
    prefs_.reset();
    Close();
}

void StoreFile::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

StoreFile::Opened StoreFile::TryOpen(std::string& problem) {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return Opened::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game may hold the file for a moment.
    sqlite3_busy_timeout(db_, 1000);

    auto step = [&](const char* sql, std::string* out = nullptr) {
        rc = ExecOne(db_, sql, out);
        if (rc != SQLITE_OK) problem = sqlite3_errmsg(db_);
        return rc == SQLITE_OK;
    };
    std::string mode;
    if (!step("PRAGMA journal_mode = WAL", &mode)) return IsDamage(rc) ? Opened::Damaged : Opened::Failed;
    // In WAL mode NORMAL writes each commit to the log before the save returns,
    // so a killed process loses nothing saved; only a power cut can drop the
    // last commits (never corrupting the file). FULL would add an fsync per
    // save, milliseconds on a phone's flash, for every money change.
    if (!step("PRAGMA synchronous = NORMAL")) return IsDamage(rc) ? Opened::Damaged : Opened::Failed;
    // Room for every page of a large store, so a save reads none from disk.
    step("PRAGMA cache_size = -8192");
    std::string check;
    if (!step("PRAGMA quick_check", &check)) return IsDamage(rc) ? Opened::Damaged : Opened::Failed;
    if (check != "ok") {
        problem = check;
        return Opened::Damaged;
    }
    if (!step("CREATE TABLE IF NOT EXISTS save (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value BLOB)") ||
        !step("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value BLOB)"))
        return IsDamage(rc) ? Opened::Damaged : Opened::Failed;
    if (mode != "wal") Log("save store: " + file_.string() + " keeps journal mode " + mode);
    return Opened::Ok;
}

bool StoreFile::MoveAside(const std::string& problem) {
    std::error_code ec;
    std::string base = file_.string() + ".damaged-" + std::to_string(Clock::UnixSeconds());
    std::filesystem::path target = base;
    for (int n = 1; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        Log("save store: " + file_.string() + " is damaged (" + problem + ") and cannot be moved aside: " +
            ec.message());
        return false;
    }
    // The write-ahead log belongs with the file it was written for.
    for (const char* side : {"-wal", "-shm"}) {
        std::filesystem::path from = file_.string() + side;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, target.string() + side, ec);
        if (ec) std::filesystem::remove(from, ec);
    }
    movedAside_ = target;
    Log("save store: " + file_.string() + " is damaged (" + problem + "); moved it to " + target.string() +
        " and started with an empty store");
    return true;
}

std::string StoreFile::IntegrityCheck() {
    if (!db_) return "not open";
    std::string result;
    int rc = ExecOne(db_, "PRAGMA integrity_check", &result);
    return rc == SQLITE_OK ? result : sqlite3_errmsg(db_);
}

}  // namespace eng
