// A store file that can be read but not written is shown read-only: the
// player sees the real progress, saves return false, and one log line says
// that progress made this run will not be kept. Each case runs in a child
// process, which can drop root (file modes do not stop root) or limit its
// file sizes without touching the test.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "store/StoreTest.h"

namespace test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr int32_t kMoney = 777;
constexpr int32_t kMoneyInTheLog = 888;

// Root reads and writes whatever the modes say: a child that must meet the modes becomes nobody.
bool MeetFileModes() { return ::geteuid() != 0 || ::setuid(kNobody) == 0; }

struct Unwritable {
    const char* name;
    // Done by the test before the child opens the store.
    void (*prepare)(const fs::path& folder, const fs::path& file);
    // Done by the child before it opens the store; false when it cannot.
    bool (*inChild)();
    int32_t money;
};

void ReadOnlyFolder(const fs::path& folder, const fs::path& file, mode_t fileMode) {
    ::chmod(file.c_str(), fileMode);
    ::chmod(folder.c_str(), 0555);
}

// The last run was killed after a save: that save is only in the log.
void KilledAfterASave(const fs::path& folder, const fs::path& file) {
    InChild([&] {
        eng::StoreFile store(file);
        if (!store.save().Save("Money", kMoneyInTheLog)) return 1;
        ::_exit(0);
    });
    ReadOnlyFolder(folder, file, 0444);
}

const Unwritable kUnwritable[] = {
    {"a read-only file in a read-only folder",
     [](const fs::path& folder, const fs::path& file) { ReadOnlyFolder(folder, file, 0444); }, MeetFileModes, kMoney},
    {"a writable file in a folder where its log cannot be made",
     [](const fs::path& folder, const fs::path& file) { ReadOnlyFolder(folder, file, 0666); }, MeetFileModes, kMoney},
    {"a folder standing where the log file goes",
     [](const fs::path&, const fs::path& file) { fs::create_directory(file.string() + "-wal"); }, [] { return true; },
     kMoney},
    {"a full disk",
     [](const fs::path&, const fs::path&) {},
     [] {
         // No file of this process may grow: not even the log's shared index can be made.
         ::signal(SIGXFSZ, SIG_IGN);
         const rlimit full{0, 0};
         return ::setrlimit(RLIMIT_FSIZE, &full) == 0;
     },
     kMoney},
    {"a read-only folder whose log holds the last save", KilledAfterASave, MeetFileModes, kMoneyInTheLog},
};

// The child's checks, each with its own exit code.
int ShowsTheProgressReadOnly(const fs::path& file, int32_t money) {
    eng::LogCapture childLog;
    eng::StoreFile store(file);
    if (!store.isOpen()) return 20;
    if (!store.readOnly() || !store.save().readOnly() || !store.prefs().readOnly()) return 21;
    if (store.save().LoadInt("Money", 10000) != money) return 22;
    if (store.save().LoadString("playername") != "Supir") return 23;
    if (store.prefs().GetString("StartCity", "Jakarta") != "Bandung") return 24;
    if (store.save().Save("Money", int32_t{1}) || store.save().Delete("playername")) return 25;
    if (store.prefs().SetString("StartCity", "Jakarta")) return 26;
    if (store.save().LoadInt("Money", 10000) != money) return 27;
    if (!store.movedAside().empty()) return 28;
    // Said once, however many saves fail.
    if (childLog.lines().size() != 1) return 29;
    if (!childLog.Contains("save store: cannot save to " + file.string() + " (")) return 30;
    if (!childLog.Contains("read-only, and progress made this run will not be kept")) return 31;
    return 0;
}

TEST_F(StoreTest, AFileThatCannotBeWrittenShowsItsProgressReadOnlyAndSaysSoOnce) {
    for (const auto& c : kUnwritable) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        const auto file = folder.path() / eng::StoreFile::kFileName;
        {
            eng::StoreFile store(file);
            ASSERT_TRUE(store.save().Save("Money", kMoney));
            ASSERT_TRUE(store.save().Save("playername", "Supir"));
            ASSERT_TRUE(store.prefs().SetString("StartCity", "Bandung"));
        }
        c.prepare(folder.path(), file);
        const std::string before = ReadAll(file);
        const int code = InChild([&] { return c.inChild() ? ShowsTheProgressReadOnly(file, c.money) : 10; });
        ::chmod(folder.path().c_str(), 0755);
        ::chmod(file.c_str(), 0644);
        if (fs::is_directory(file.string() + "-wal")) fs::remove(file.string() + "-wal");
        EXPECT_EQ(code, 0);
        EXPECT_EQ(ReadAll(file), before);

        log.Clear();
        eng::StoreFile writable(file);
        EXPECT_FALSE(writable.readOnly());
        EXPECT_EQ(writable.save().LoadInt("Money"), c.money);
        EXPECT_TRUE(writable.save().Save("Money", int32_t{1}));
        EXPECT_TRUE(log.lines().empty());
    }
}

}  // namespace
}  // namespace test
