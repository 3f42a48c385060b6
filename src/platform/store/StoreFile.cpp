#include "platform/store/StoreFile.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Prefs.h"
#include "platform/store/SaveStore.h"
#include "platform/store/WalCheckpointer.h"

namespace eng {

namespace {

// Another copy of the game, or the store's own checkpoint thread starting the
// log over, may hold the file for a moment: retry every kBusyRetry, for up to
// kBusyTimeout (SQLite's own handler sleeps a whole millisecond and more).
constexpr int kBusyTimeoutMs = 1000;
constexpr auto kBusyRetry = std::chrono::microseconds(50);
constexpr auto kBusyTimeout = std::chrono::milliseconds(kBusyTimeoutMs);

int RetryBriefly(void*, int tries) {
    if (tries * kBusyRetry >= kBusyTimeout) return 0;
    std::this_thread::sleep_for(kBusyRetry);
    return 1;
}
// Room for every page of a large store, so a save reads none from disk (KiB, as SQLite's negative size).
constexpr const char* kCacheSizeSql = "PRAGMA cache_size = -8192";

// The file header: its first bytes name the format; bytes 18 and 19 are the
// versions a writer and a reader must know. Above 2 SQLite opens the file
// read-only (a writer version) or not at all (a reader version), for good.
constexpr size_t kHeaderBytes = 100;
constexpr char kHeaderMagic[] = "SQLite format 3";
constexpr size_t kWriterVersionAt = 18;
constexpr size_t kReaderVersionAt = 19;
constexpr int kNewestFileFormat = 2;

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

// SQLite's message, with the system's reason when there is one ("disk I/O error: File too large").
std::string WhatFailed(sqlite3* db) {
    std::string what = sqlite3_errmsg(db);
    if (const int error = sqlite3_system_errno(db)) what += std::string(": ") + std::strerror(error);
    return what;
}

// What is wrong with the file's header, if it is an SQLite header that would
// keep the file from ever being written; empty otherwise (SQLite itself judges
// every other header).
std::string HeaderProblem(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[kHeaderBytes];
    if (!in.read(reinterpret_cast<char*>(header), kHeaderBytes)) return {};
    if (std::memcmp(header, kHeaderMagic, sizeof kHeaderMagic) != 0) return {};
    const int writer = header[kWriterVersionAt], reader = header[kReaderVersionAt];
    if (writer <= kNewestFileFormat && reader <= kNewestFileFormat) return {};
    return "its header asks for file format " + std::to_string(writer) + "/" + std::to_string(reader) +
           ", which would leave it read-only for good";
}

// The file as an SQLite URI path: every byte but the plainest is %-escaped.
std::string UriPath(const std::filesystem::path& file) {
    std::string out;
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            out += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

}  // namespace

StoreFile& StoreFile::Default() {
    auto& slot = DefaultSlot();
    // Every load of the game comes here: one compare while the folder stays put.
    const uint64_t generation = DataFolder::Generation();
    if (slot && slot->folderGeneration_ == generation) return *slot;
    std::filesystem::path file = DataFolder::Path() / kFileName;
    if (!slot || slot->file() != file) {
        slot.reset();
        slot = std::make_unique<StoreFile>(file);
    }
    slot->folderGeneration_ = generation;
    return *slot;
}

void StoreFile::CloseDefault() { DefaultSlot().reset(); }

StoreFile::StoreFile(std::filesystem::path file)
    : file_(std::move(file)),
      save_(std::make_unique<SaveStore>(nullptr)),
      prefs_(std::make_unique<Prefs>(nullptr)),
      folderGeneration_(DataFolder::Generation()) {
    auto recover = [this](const std::string& problem) { return RecoverWhileRunning(problem); };
    save_->table_.OnDamage(recover);
    prefs_->table_.OnDamage(recover);

    // A pipe or device in the file's place would block the first read for good.
    std::error_code ec;
    const auto status = std::filesystem::status(file_, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Log("save store: cannot open " + file_.string() + ": it is not a plain file; nothing will be remembered this run");
        return;
    }
    std::string problem;
    switch (OpenForWriting(problem)) {
        case Opened::Ok:
            if (LoadTables(problem)) {
                AttachTables(true);
                return;
            }
            SalvageTables();
            StartAfresh(problem, false);
            return;
        case Opened::Damaged:
            SalvageTables();
            StartAfresh(problem, false);
            return;
        case Opened::Unwritable:
            Close();
            ShowOnly(problem);
            return;
        case Opened::Failed:
            Close();
            Log("save store: cannot open " + file_.string() + ": " + problem + "; nothing will be remembered this run");
            return;
    }
}

StoreFile::~StoreFile() { Close(); }

bool StoreFile::readOnly() const { return save_->readOnly(); }

int StoreFile::checkpoints() const { return checkpointer_ ? checkpointer_->checkpoints() : 0; }
int StoreFile::logsStartedOver() const { return checkpointer_ ? checkpointer_->logsStartedOver() : 0; }
bool StoreFile::WaitForLogsStartedOver(int times, std::chrono::milliseconds limit) const {
    return checkpointer_ && checkpointer_->WaitForLogsStartedOver(times, limit);
}

void StoreFile::Close() {
    // The thread's connection goes first, so the last one to close folds the log and removes it.
    checkpointer_.reset();
    save_->table_.Attach(nullptr, TypedTable::Access::Closed);
    prefs_->table_.Attach(nullptr, TypedTable::Access::Closed);
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

StoreFile::Opened StoreFile::OpenForWriting(std::string& problem) {
    const std::string headerProblem = HeaderProblem(file_);
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        std::error_code ec;
        return std::filesystem::exists(file_, ec) ? Opened::Unwritable : Opened::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, RetryBriefly, nullptr);
    // SQLite opens a file the system will not let it write read-only, quietly.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        problem = "the file is read-only";
        return Opened::Unwritable;
    }
    auto failed = [&](int code) {
        problem = WhatFailed(db_);
        return IsDamage(code) ? Opened::Damaged : Opened::Unwritable;
    };
    std::string mode;
    if ((rc = ExecOne(db_, "PRAGMA journal_mode = WAL", &mode)) != SQLITE_OK) return failed(rc);
    if (!headerProblem.empty()) {
        problem = headerProblem;
        return Opened::Damaged;
    }
    // In WAL mode NORMAL writes each commit to the log before the save returns,
    // so a killed process loses nothing saved; only a power cut can drop the
    // last commits (never corrupting the file). FULL would add an fsync per
    // save, milliseconds on a phone's flash, for every money change.
    if ((rc = ExecOne(db_, "PRAGMA synchronous = NORMAL")) != SQLITE_OK) return failed(rc);
    ExecOne(db_, kCacheSizeSql);
    // The full check, not quick_check: only it compares each key index with its
    // table, and a key the index has lost reads as absent and is then saved a
    // second time. About 30 ms for 100,000 keys; a player's store has hundreds.
    std::string check;
    if ((rc = ExecOne(db_, "PRAGMA integrity_check", &check)) != SQLITE_OK) return failed(rc);
    if (check != "ok") {
        problem = check;
        return Opened::Damaged;
    }
    for (const char* sql :
         {"CREATE TABLE IF NOT EXISTS save (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value BLOB)",
          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value BLOB)"})
        if ((rc = ExecOne(db_, sql)) != SQLITE_OK) return failed(rc);
    // The tables may exist already, so nothing above had to write: make sure a save can.
    if ((rc = ExecOne(db_, "BEGIN IMMEDIATE")) != SQLITE_OK) return failed(rc);
    if ((rc = ExecOne(db_, "COMMIT")) != SQLITE_OK) return failed(rc);
    if (mode != "wal") Log("save store: " + file_.string() + " keeps journal mode " + mode);
    return Opened::Ok;
}

bool StoreFile::OpenForReading(std::string& problem) {
    // Read-only needs the log's shared index; an immutable open reads the file
    // alone, for a folder where not even that can be made.
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        const std::string uri = "file:" + UriPath(file_) + query;
        int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, kBusyTimeoutMs);
            rc = ExecOne(db_, "SELECT count(*) FROM sqlite_schema");
            if (rc == SQLITE_OK) return true;
        }
        if (problem.empty()) problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    return false;
}

bool StoreFile::LoadTables(std::string& problem) {
    ScanResult save = ScanTable(db_, "save");
    ScanResult prefs = ScanTable(db_, "prefs");
    const bool whole = !save.damaged && !prefs.damaged;
    if (!whole) problem = save.damaged ? save.problem : prefs.problem;
    save_->table_.Replace(std::move(save.rows));
    prefs_->table_.Replace(std::move(prefs.rows));
    return whole;
}

void StoreFile::SalvageTables() {
    if (!db_) return;
    // Lets SQLite read a file shorter than its header says (a cut copy) as far as
    // it goes; the damaged file is only read, never written.
    ExecOne(db_, "PRAGMA writable_schema = ON");
    std::string unread;
    LoadTables(unread);
}

void StoreFile::AttachTables(bool writable) {
    const auto access = writable ? TypedTable::Access::ReadWrite : TypedTable::Access::ReadOnly;
    save_->table_.Attach(writable ? db_ : nullptr, access);
    prefs_->table_.Attach(writable ? db_ : nullptr, access);
    if (writable && !checkpointer_) checkpointer_ = std::make_unique<WalCheckpointer>(file_, db_);
}

void StoreFile::ShowOnly(const std::string& whyNotWritable) {
    std::string problem;
    if (!OpenForReading(problem)) {
        Log("save store: cannot open " + file_.string() + ": " + whyNotWritable + ", and cannot read it either (" +
            problem + "); nothing will be remembered this run");
        return;
    }
    std::string damage, check;
    int rc = ExecOne(db_, "PRAGMA integrity_check", &check);
    if (rc != SQLITE_OK) damage = sqlite3_errmsg(db_);
    else if (check != "ok") damage = check;
    std::string unread;
    if (!LoadTables(unread) && damage.empty()) damage = unread;
    if (!damage.empty()) SalvageTables();
    AttachTables(false);
    std::string line = "save store: cannot save to " + file_.string() + " (" + whyNotWritable + "); showing its " +
                       std::to_string(save_->table_.size()) +
                       " saved values read-only, and progress made this run will not be kept";
    if (!damage.empty()) line += "; the file is damaged too (" + damage + ") and shows what could be read";
    Log(line);
}

int StoreFile::WriteHeldRows() {
    int rc = ExecOne(db_, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return rc;
    rc = save_->table_.CopyInto(db_);
    if (rc == SQLITE_OK) rc = prefs_->table_.CopyInto(db_);
    if (rc == SQLITE_OK) return ExecOne(db_, "COMMIT");
    ExecOne(db_, "ROLLBACK");
    return rc;
}

bool StoreFile::StartAfresh(const std::string& problem, bool running) {
    const size_t held = save_->table_.size() + prefs_->table_.size();
    const std::string values = std::to_string(held) + (held == 1 ? " value" : " values");
    Close();
    if (!MoveAside(problem)) {
        AttachTables(false);
        Log("save store: keeping the " + values + " that could be read for this run only; progress will not be saved");
        return false;
    }
    std::string freshProblem;
    int rc = SQLITE_OK;
    if (OpenForWriting(freshProblem) != Opened::Ok || (rc = WriteHeldRows()) != SQLITE_OK) {
        if (freshProblem.empty()) freshProblem = sqlite3_errstr(rc);
        Close();
        AttachTables(false);
        Log("save store: cannot start a fresh " + file_.string() + " (" + freshProblem + "); keeping the " + values +
            " for this run only; progress will not be saved");
        return false;
    }
    AttachTables(true);
    std::string line = "save store: " + file_.string() + " is damaged (" + problem + "); moved it to " +
                       movedAside_.string();
    if (running) line += " and wrote the " + values + " the game holds into a fresh store";
    else if (held == 0) line += " and started with an empty store";
    else line += " and kept the " + values + " that could still be read";
    Log(line);
    return true;
}

bool StoreFile::RecoverWhileRunning(const std::string& problem) {
    if (recovering_) return false;
    recovering_ = true;
    const bool recovered = StartAfresh(problem, true);
    recovering_ = false;
    return recovered;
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
    return true;
}

std::string StoreFile::IntegrityCheck() {
    if (!db_) return "not open";
    std::string result;
    int rc = ExecOne(db_, "PRAGMA integrity_check", &result);
    return rc == SQLITE_OK ? result : sqlite3_errmsg(db_);
}

}  // namespace eng
