#include "platform/store/WalCheckpointer.h"

#include <sqlite3.h>

#include <chrono>

#include "platform/engine/Log.h"

namespace eng {

namespace {

// SQLite's own setting, given back to the writer when the thread stops.
constexpr int kSqliteAutoCheckpointPages = 1000;
// Between tries at folding a log that saves keep adding to.
constexpr auto kRetryAfter = std::chrono::milliseconds(10);
// The log is started over only after this long without a save: saves come in
// bursts, and one that comes while the log starts over waits for its fsync.
constexpr auto kQuietBeforeStartingOver = std::chrono::milliseconds(4);
// The thread may wait this long for the game's save to finish.
constexpr int kBusyTimeoutMs = 1000;

// A log just started over holds the one write that started it.
constexpr int kPagesOfAStartOver = 2;
constexpr int kNoCommit = -1;

int ExecOn(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

}  // namespace

WalCheckpointer::WalCheckpointer(const std::filesystem::path& file, sqlite3* writer)
    : file_(file), writer_(writer) {
    if (sqlite3_open_v2(file_.c_str(), &own_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        Log("save store: cannot open a second connection to " + file_.string() + " for checkpoints (" +
            (own_ ? sqlite3_errmsg(own_) : "out of memory") + "); saves fold the log themselves");
        sqlite3_close_v2(own_);
        own_ = nullptr;
        return;
    }
    sqlite3_extended_result_codes(own_, 1);
    sqlite3_busy_timeout(own_, kBusyTimeoutMs);
    // Its one write (see StartLogOver) need not reach the disk before it returns,
    // and it folds nothing of its own accord.
    sqlite3_exec(own_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    sqlite3_wal_hook(own_, &WalCheckpointer::AfterOwnCommit, this);
    // A connection that has read nothing yet does not know the file keeps a log,
    // and its checkpoints would do nothing.
    sqlite3_exec(own_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    sqlite3_wal_hook(writer_, &WalCheckpointer::AfterCommit, this);
    thread_ = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
        sqlite3_wal_autocheckpoint(writer_, kSqliteAutoCheckpointPages);
    }
    sqlite3_close_v2(own_);
}

int WalCheckpointer::checkpoints() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
}

int WalCheckpointer::logsStartedOver() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return startedOver_;
}

bool WalCheckpointer::WaitForLogsStartedOver(int times, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return startedOverChanged_.wait_for(lock, limit, [&] { return startedOver_ >= times; });
}

// Runs on the saving thread after each commit: a flag, a wake-up, and the
// report of a failed checkpoint when the thread left one.
int WalCheckpointer::AfterCommit(void* self, sqlite3*, const char*, int pages) {
    auto* me = static_cast<WalCheckpointer*>(self);
    me->commits_.fetch_add(1, std::memory_order_relaxed);
    if (me->problemWaiting_.load(std::memory_order_relaxed)) {
        std::string problem;
        {
            std::lock_guard<std::mutex> lock(me->mutex_);
            problem = std::move(me->problem_);
            me->problemWaiting_ = false;
        }
        Log("save store: cannot fold the log of " + me->file_.string() + " into it (" + problem +
            "); saves still commit and the log grows until it can");
    }
    if (pages < kPagesBeforeCheckpoint) return SQLITE_OK;
    {
        std::lock_guard<std::mutex> lock(me->mutex_);
        if (me->due_) return SQLITE_OK;
        me->due_ = true;
    }
    me->wake_.notify_one();
    return SQLITE_OK;
}

void WalCheckpointer::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return due_ || stop_; });
        if (stop_) return;
        due_ = false;
        // Most of the log is folded while saves may still come; the rest, and the
        // start over, wait for a quiet moment (a start over needs every page folded).
        Fold(lock);
        if (!WaitForQuiet(lock)) return;
        if (Fold(lock) && StartLogOver(lock)) continue;
        // A save came between: try again a little later.
        if (wake_.wait_for(lock, kRetryAfter, [this] { return stop_; })) return;
        due_ = true;
    }
}

bool WalCheckpointer::Fold(std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    int logPages = 0, folded = 0;
    const int rc = sqlite3_wal_checkpoint_v2(own_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &folded);
    std::string problem = rc == SQLITE_OK || rc == SQLITE_BUSY ? std::string() : sqlite3_errmsg(own_);
    lock.lock();
    ++done_;
    // Each new kind of failure is told once, by the saving thread.
    if (!problem.empty() && problem != lastProblem_) {
        lastProblem_ = problem;
        problem_ = std::move(problem);
        problemWaiting_ = true;
    }
    return rc == SQLITE_OK && logPages > 0 && folded == logPages;
}

// Waits until a whole kQuietBeforeStartingOver passes without a save; false when stopping.
bool WalCheckpointer::WaitForQuiet(std::unique_lock<std::mutex>& lock) {
    for (;;) {
        const uint64_t seen = commits_.load(std::memory_order_relaxed);
        if (wake_.wait_for(lock, kQuietBeforeStartingOver, [this] { return stop_; })) return false;
        if (commits_.load(std::memory_order_relaxed) == seen) return true;
    }
}

// The first write after a complete fold starts the log over, and SQLite makes
// that write wait for the log's new header to reach the disk (an fsync, so a
// power cut cannot mix old and new pages). Done here, the game's next save
// only appends. The write sets the file's user version to what it is; a save
// that comes meanwhile waits for it (the game's connection retries briefly).
// True when the log did start over (if a save came first, the log goes on).
bool WalCheckpointer::StartLogOver(std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    ownLogPages_ = kNoCommit;
    bool done = false;
    if (ExecOn(own_, "BEGIN IMMEDIATE") == SQLITE_OK) {
        sqlite3_stmt* read = nullptr;
        int version = 0;
        if (sqlite3_prepare_v2(own_, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
            sqlite3_step(read) == SQLITE_ROW)
            version = sqlite3_column_int(read, 0);
        sqlite3_finalize(read);
        const std::string same = "PRAGMA user_version = " + std::to_string(version);
        done = ExecOn(own_, same.c_str()) == SQLITE_OK && ExecOn(own_, "COMMIT") == SQLITE_OK;
        if (!done) ExecOn(own_, "ROLLBACK");
    }
    lock.lock();
    const bool startedOver = done && ownLogPages_ <= kPagesOfAStartOver;
    if (startedOver) {
        ++startedOver_;
        startedOverChanged_.notify_all();
    }
    return startedOver;
}

// The thread's own commit: how long the log is after it.
int WalCheckpointer::AfterOwnCommit(void* self, sqlite3*, const char*, int pages) {
    static_cast<WalCheckpointer*>(self)->ownLogPages_ = pages;
    return SQLITE_OK;
}

}  // namespace eng
