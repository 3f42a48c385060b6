// A store file that cannot be trusted is moved aside and the game starts
// fresh; a disk that refuses writes fails the save and loses nothing.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "store/StoreTest.h"

namespace test {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A real store of a few thousand keys, closed (so its log is folded into the file).
void FillStore(const std::filesystem::path& file, int keys) {
    eng::StoreFile store(file);
    for (int i = 0; i < keys; ++i)
        ASSERT_TRUE(store.save().Save("livery-" + std::to_string(i), std::string(40, 'a' + i % 26)));
}

std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (auto& c : out) c = static_cast<char>(rng());
    return out;
}

struct DamageCase {
    const char* name;
    std::string (*damage)(const std::string& good);
};

const DamageCase kDamage[] = {
    {"cut to half", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"cut inside the header", [](const std::string& good) { return good.substr(0, 60); }},
    {"random bytes", [](const std::string&) { return RandomBytes(3 * 4096, 7); }},
    {"random pages after a good header",
     [](const std::string& good) { return good.substr(0, 4096) + RandomBytes(good.size() - 4096, 11); }},
};

TEST_F(StoreTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    for (const auto& c : kDamage) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        const auto file = folder.path() / eng::StoreFile::kFileName;
        FillStore(file, 3000);
        const std::string damaged = c.damage(ReadAll(file));
        WriteAll(file, damaged);
        log.Clear();

        std::filesystem::path aside;
        {
            eng::StoreFile store(file);
            ASSERT_TRUE(store.isOpen());
            aside = store.movedAside();
            ASSERT_FALSE(aside.empty());
            EXPECT_TRUE(log.Contains("moved it to " + aside.string()));
            EXPECT_EQ(ReadAll(aside), damaged);
            EXPECT_FALSE(store.save().Exists("livery-1"));
            EXPECT_TRUE(store.save().Save("Money", int32_t{10000}));
        }
        eng::StoreFile again(file);
        EXPECT_TRUE(again.movedAside().empty());
        EXPECT_EQ(again.save().LoadInt("Money"), 10000);
        EXPECT_EQ(again.IntegrityCheck(), "ok");
    }
}

TEST_F(StoreTest, AnEmptyFileIsANewStore) {
    WriteAll(storePath(), "");
    ASSERT_TRUE(store().Save("Money", int32_t{1}));
    EXPECT_FALSE(log.Contains("damaged"));
}

TEST_F(StoreTest, AFolderThatCannotBeMadeFailsSavesAndGivesDefaults) {
    WriteAll(dataDir.path() / "plain-file", "x");
    eng::DataFolder::SetPath(dataDir.path() / "plain-file" / "halte");
    EXPECT_FALSE(store().Save("Money", int32_t{5}));
    EXPECT_EQ(store().LoadInt("Money", 10000), 10000);
    EXPECT_FALSE(store().Exists("Money"));
    EXPECT_FALSE(prefs().SetInt("Localization", 1));
    EXPECT_TRUE(log.Contains("cannot open"));
    EXPECT_TRUE(log.Contains("save store: cannot save \"Money\""));
    eng::DataFolder::SetPath({});
}

// Runs `body` in a child process and returns its exit code; the child may
// drop privileges or limits without touching this process.
template <class Fn> int InChild(Fn body) {
    pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(StoreTest, AReadOnlyFolderFailsTheSaveAndKeepsTheFile) {
    TempDir folder;
    const auto file = folder.path() / eng::StoreFile::kFileName;
    {
        eng::StoreFile store(file);
        ASSERT_TRUE(store.save().Save("Money", int32_t{777}));
    }
    const std::string before = ReadAll(file);
    ::chmod(file.c_str(), 0444);
    ::chmod(folder.path().c_str(), 0555);
    int code = InChild([&] {
        // Root ignores file modes: become nobody first.
        if (::geteuid() == 0 && ::setuid(65534) != 0) return 10;
        eng::LogCapture childLog;
        eng::StoreFile store(file);
        if (store.save().Save("Money", int32_t{1})) return 11;
        if (store.save().LoadInt("Money", 777) != 777) return 12;
        if (!childLog.Contains("save store: cannot")) return 13;
        if (!store.movedAside().empty()) return 14;
        return 0;
    });
    ::chmod(folder.path().c_str(), 0755);
    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadAll(file), before);
    eng::StoreFile store(file);
    EXPECT_EQ(store.save().LoadInt("Money"), 777);
}

TEST_F(StoreTest, AFullDiskFailsTheSaveAndLosesNothingSaved) {
    const auto file = storePath();
    eng::StoreFile::CloseDefault();
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    int code = InChild([&] {
        ::close(pipeFds[0]);
        eng::LogCapture childLog;
        eng::StoreFile store(file);
        if (!store.save().Save("Money", int32_t{10000})) return 10;
        // No file of this process may grow past 256 KiB: the disk is full.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{256 * 1024, 256 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;
        for (int32_t i = 0; i < 100000; ++i) {
            if (!store.save().Save("trip-" + std::to_string(i), std::string(1000, 'x'))) {
                if (!childLog.Contains("save store: cannot save \"trip-")) return 12;
                if (store.save().LoadInt("Money", -1) != 10000) return 15;
                return 0;
            }
            if (::write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) return 13;
        }
        return 14;
    });
    ::close(pipeFds[1]);
    int32_t saved = -1, v;
    while (::read(pipeFds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) saved = v;
    ::close(pipeFds[0]);
    ASSERT_EQ(code, 0);
    ASSERT_GT(saved, 10);

    eng::StoreFile store(file);
    ASSERT_TRUE(store.movedAside().empty());
    EXPECT_EQ(store.IntegrityCheck(), "ok");
    for (int32_t i = 0; i <= saved; ++i)
        ASSERT_EQ(store.save().LoadString("trip-" + std::to_string(i)), std::string(1000, 'x')) << i;
}

}  // namespace
}  // namespace test
