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
// Saves without a pause for the length of a checkpoint let the log grow until
// a pause comes; the game saves in bursts.
//
// Durability is unchanged: a save is committed in the log before it returns,
// and a checkpoint only copies committed pages, so a kill at any moment (of
// the game or in the middle of a checkpoint) loses nothing saved.
#include <atomic>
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
    // Checkpoints that have finished on the thread (for tests and benchmarks).
    int checkpoints() const;

private:
    static int AfterCommit(void* self, sqlite3* db, const char* schema, int pages);
    void Run();
    bool WaitForQuiet(std::unique_lock<std::mutex>& lock);
    void StartLogOver();

    std::filesystem::path file_;
    sqlite3* writer_;
    sqlite3* own_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stop_ = false;
    int done_ = 0;
    // The log is not for other threads: a failure waits here for the next commit to tell it.
    std::atomic<bool> problemWaiting_{false};
    // steady_clock ticks of the game's last commit.
    std::atomic<int64_t> lastCommit_{0};
    std::string problem_, lastProblem_;
    std::thread thread_;
};

}  // namespace eng
