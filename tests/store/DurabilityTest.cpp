// A saved value survives the process being killed at any moment.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "platform/store/WalCheckpointer.h"
#include "store/StoreTest.h"

namespace test {
namespace {

// Saves 1, 2, 3... and writes each value to `out` once its save has returned.
[[noreturn]] void SaveCounterForever(const std::filesystem::path& file, int out) {
    eng::StoreFile store(file);
    for (int32_t i = 1;; ++i) {
        if (!store.save().Save("counter", i)) ::_exit(3);
        if (::write(out, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) ::_exit(4);
    }
}

TEST_F(StoreTest, ASaveThatReturnedSurvivesSigkill) {
    const std::filesystem::path file = storePath();
    eng::StoreFile::CloseDefault();
    std::mt19937 rng(20261222);
    int32_t last = 0;
    for (int round = 0; round < 50; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveCounterForever(file, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Past a thousand saves the log is checkpointed into the file: kill there too.
        const int killAfter = std::uniform_int_distribution<int>(1, 2500)(rng);
        int32_t value = 0;
        bool childFailed = false;
        for (int seen = 0; seen < killAfter;) {
            ssize_t n = ::read(pipeFds[0], &value, sizeof value);
            if (n != static_cast<ssize_t>(sizeof value)) {
                childFailed = true;
                break;
            }
            last = value;
            ++seen;
        }
        ::kill(child, SIGKILL);
        while (::read(pipeFds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_FALSE(childFailed) << "the saving child stopped by itself, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status));

        eng::StoreFile reopened(file);
        ASSERT_TRUE(reopened.isOpen()) << "round " << round;
        ASSERT_EQ(reopened.IntegrityCheck(), "ok") << "round " << round;
        ASSERT_GE(reopened.save().LoadInt("counter", -1), last) << "round " << round;
        ASSERT_TRUE(reopened.movedAside().empty());
    }
    EXPECT_FALSE(log.Contains("damaged"));
}

// The store's own thread tells when it has started the log over; the limit
// only keeps a broken thread from hanging the suite.
constexpr std::chrono::seconds kStoreThreadLimit{20};

TEST_F(StoreTest, TheLogIsFoldedAndStartedOverOnTheStoreThreadSoItStopsGrowing) {
    const auto file = storePath();
    Reopen();
    eng::StoreFile store(file);
    const std::filesystem::path wal = file.string() + "-wal";
    int32_t value = 0;
    // Each save of a changed value adds a page to the log: enough to wake the thread.
    for (int i = 0; i < 2 * eng::WalCheckpointer::kPagesBeforeCheckpoint; ++i) ASSERT_TRUE(store.save().Save("counter", ++value));
    ASSERT_TRUE(store.WaitForLogsStartedOver(1, kStoreThreadLimit));
    EXPECT_GE(store.checkpoints(), 1);
    const auto grown = std::filesystem::file_size(wal);
    // The log starts from its beginning again: more saves reuse its pages.
    for (int i = 0; i < eng::WalCheckpointer::kPagesBeforeCheckpoint / 2; ++i) ASSERT_TRUE(store.save().Save("counter", ++value));
    EXPECT_EQ(std::filesystem::file_size(wal), grown);
    eng::StoreFile reopened(file);
    EXPECT_EQ(reopened.save().LoadInt("counter"), value);
    EXPECT_EQ(reopened.IntegrityCheck(), "ok");
}

TEST_F(StoreTest, TheFileKeepsAWriteAheadLog) {
    ASSERT_TRUE(store().Save("Money", int32_t{10000}));
    EXPECT_TRUE(std::filesystem::exists(storePath().string() + "-wal"));
}

}  // namespace
}  // namespace test
