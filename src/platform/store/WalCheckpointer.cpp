#include "platform/store/WalCheckpointer.h"

#include <sqlite3.h>

#include "platform/engine/Log.h"

namespace eng {

namespace {

// SQLite's own setting, given back to the writer when the thread stops.
constexpr int kSqliteAutoCheckpointPages = 1000;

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

// Runs on the saving thread after each commit: a flag, a wake-up, and the
// report of a failed checkpoint when the thread left one.
int WalCheckpointer::AfterCommit(void* self, sqlite3*, const char*, int pages) {
    auto* me = static_cast<WalCheckpointer*>(self);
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
        lock.unlock();
        int logPages = 0, folded = 0;
        const int rc = sqlite3_wal_checkpoint_v2(own_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &folded);
        lock.lock();
        due_ = false;
        ++done_;
        // Each new kind of failure is told once; the next commit past the threshold tries again.
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
            std::string problem = sqlite3_errmsg(own_);
            if (problem != lastProblem_) {
                lastProblem_ = problem;
                problem_ = std::move(problem);
                problemWaiting_ = true;
            }
        }
    }
}

}  // namespace eng
