#pragma once
// Folds the write-ahead log back into the store file on a thread of its own,
// so no save ever waits for it. SQLite would otherwise do this inside the
// save that crosses its threshold (once in about a thousand saves), which
// costs a write of the pages and an fsync: 40-360 ms on a phone, a stalled
// frame. Here the saving connection only counts the log's pages after each
// commit; past kPagesBeforeCheckpoint it wakes the thread, which runs a
// PASSIVE checkpoint on its own connection. A passive checkpoint never waits
// for the game's connection and the game never waits for it. Once every page
// is folded, the thread also makes the write that starts the log over (that
// write waits for an fsync), so the log stays small and the game only appends.
// Saves without a pause of kQuietBeforeStartingOver let the log grow (a page
// a save) until a pause comes; the game saves in bursts. The log file keeps
// its largest size until the store closes: cutting it back would hold up the
// game's saves for as long as the file system takes to free it.
//
// Durability is unchanged: a save is committed in the log before it returns,
// and a checkpoint only copies committed pages, so a kill at any moment (of
// the game or in the middle of a checkpoint) loses nothing saved.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace eng {

class WalCheckpointer {
public:
    // Pages of log (4 KiB each) that wake the thread; SQLite's own threshold is 1000.
    static constexpr int kPagesBeforeCheckpoint = 256;

    // Opens a second connection to `file` and starts the thread; `writer` is the
    // game's connection, whose own checkpoints after commits stop from now on.
    WalCheckpointer(const std::filesystem::path& file, sqlite3* writer);
    // Stops the thread, then gives the log back to `writer` (which folds it when it closes).
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    bool running() const { return thread_.joinable(); }
    // Checkpoints finished on the thread, and times it started the log over (for tests and benchmarks).
    int checkpoints() const;
    int logsStartedOver() const;
    // Blocks until the log has started over `times` times in all, or `limit`
    // passes; true when it has. Woken by the thread, never by polling.
    bool WaitForLogsStartedOver(int times, std::chrono::milliseconds limit) const;

private:
    static int AfterCommit(void* self, sqlite3* db, const char* schema, int pages);
    void Run();
    static int AfterOwnCommit(void* self, sqlite3* db, const char* schema, int pages);
    // Each runs unlocked and returns with `lock` held again. True when every page was folded.
    bool Fold(std::unique_lock<std::mutex>& lock);
    bool WaitForQuiet(std::unique_lock<std::mutex>& lock);
    bool StartLogOver(std::unique_lock<std::mutex>& lock);

    std::filesystem::path file_;
    sqlite3* writer_;
    sqlite3* own_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    mutable std::condition_variable startedOverChanged_;
    bool due_ = false;
    bool stop_ = false;
    int done_ = 0;
    int startedOver_ = 0;
    int ownLogPages_ = 0;  // used by the thread alone
    // The log is not for other threads: a failure waits here for the next commit to tell it.
    std::atomic<bool> problemWaiting_{false};
    // The game's commits so far, so the thread can tell a quiet moment.
    std::atomic<uint64_t> commits_{0};
    std::string problem_, lastProblem_;
    std::thread thread_;
};

}  // namespace eng
