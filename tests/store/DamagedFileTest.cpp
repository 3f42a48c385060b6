// A store file that cannot be trusted is moved aside and the game goes on
// with every value that could still be read; a disk that refuses writes
// fails the save and loses nothing.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <random>
#include <string>
#include <vector>

#include "store/StoreTest.h"

namespace test {
namespace {

constexpr int32_t kMoney = 123456;
// Enough rows to spread the table and its index over many pages, so that damage to one page leaves
// others readable.
constexpr int kLiveries = 3000;
// Must equal the page size of the store file, since PageStart and the damage cases compute offsets
// from it.
constexpr size_t kPageSize = 4096;

// The value follows from the index, so a kept row can be checked without a stored copy: livery 28
// is forty times 'c'.
std::string Livery(int i) { return std::string(40, static_cast<char>('a' + i % 26)); }

// A real store: "Money" first (the first row), then thousands of keys; closed,
// so its log is folded into the file.
void FillStore(const std::filesystem::path& file, int keys) {
    // The store closes when the function returns, so callers may read or change the file's bytes
    // right after. A failed ASSERT leaves just this function, not the calling test.
    eng::StoreFile store(file);
    ASSERT_TRUE(store.save().Save("Money", kMoney));
    for (int i = 0; i < keys; ++i) ASSERT_TRUE(store.save().Save("livery-" + std::to_string(i), Livery(i)));
}

// How many of the liveries the store still holds; every one it holds must be exact.
int KeptLiveries(eng::SaveStore& store) {
    int kept = 0;
    for (int i = 0; i < kLiveries; ++i) {
        const std::string key = "livery-" + std::to_string(i);
        // A missing key is an accepted loss; a key that is present with a wrong value fails the
        // test.
        if (!store.Exists(key)) continue;
        EXPECT_EQ(store.LoadString(key), Livery(i)) << key;
        ++kept;
    }
    return kept;
}

std::string RandomBytes(size_t n, unsigned seed) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (auto& c : out) c = static_cast<char>(rng());
    return out;
}

// Asks SQLite where a table or index keeps its pages (1-based page numbers).
std::vector<int> Pages(const std::filesystem::path& file, const char* name, const char* pageType) {
    std::vector<int> pages;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // The dbstat table has a row for each page and exists only in SQLite builds that enable it.
    // Elsewhere the prepare fails, stmt stays null and the result is empty.
    sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = ?2 ORDER BY pageno", -1, &stmt,
                       nullptr);
    sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, pageType, -1, SQLITE_STATIC);
    while (sqlite3_step(stmt) == SQLITE_ROW) pages.push_back(sqlite3_column_int(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return pages;
}

// SQLite numbers pages from 1, so page 1 starts at 0 and page 3 at 8192.
size_t PageStart(int page) { return static_cast<size_t>(page - 1) * kPageSize; }

// The damage function turns the good bytes into the bad ones; both bounds are inclusive and count
// liveries, not "Money".
struct DamageCase {
    const char* name;
    std::string (*damage)(const std::string& good);
    int fewestKept, mostKept;
};

// Half a file must keep at least 1000 liveries but cannot keep all 3000. SQLite's header is 100
// bytes long, so a cut at 60 leaves nothing to read. In the last case the first page survives, but
// the pages holding the rows are noise.
const DamageCase kDamage[] = {
    {"cut to half", [](const std::string& good) { return good.substr(0, good.size() / 2); }, kLiveries / 3,
     kLiveries - 1},
    {"cut inside the header", [](const std::string& good) { return good.substr(0, 60); }, 0, 0},
    {"random bytes", [](const std::string&) { return RandomBytes(3 * kPageSize, 7); }, 0, 0},
    {"random pages after a good header",
     [](const std::string& good) { return good.substr(0, kPageSize) + RandomBytes(good.size() - kPageSize, 11); }, 0,
     0},
};

TEST_F(StoreTest, ADamagedFileIsMovedAsideAndWhatCanStillBeReadIsKept) {
    for (const auto& c : kDamage) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        const auto file = folder.path() / eng::StoreFile::kFileName;
        FillStore(file, kLiveries);
        const std::string damaged = c.damage(ReadAll(file));
        WriteAll(file, damaged);
        // Messages from filling the store must not satisfy the checks on this opening.
        log.Clear();

        std::filesystem::path aside;
        int kept = 0;
        {
            eng::StoreFile store(file);
            ASSERT_TRUE(store.isOpen());
            EXPECT_FALSE(store.readOnly());
            aside = store.movedAside();
            ASSERT_FALSE(aside.empty());
            EXPECT_TRUE(log.Contains("moved it to " + aside.string()));
            // The file set aside must be the damaged one byte for byte, not a repaired copy.
            EXPECT_EQ(ReadAll(aside), damaged);
            kept = KeptLiveries(store.save());
            EXPECT_GE(kept, c.fewestKept);
            EXPECT_LE(kept, c.mostKept);
            EXPECT_TRUE(store.save().Save("Money", int32_t{10000}));
        }
        // The first store has closed with its scope. This opening must find an ordinary file, move
        // nothing and hold exactly as many liveries as the recovery kept.
        eng::StoreFile again(file);
        EXPECT_TRUE(again.movedAside().empty());
        EXPECT_EQ(again.save().LoadInt("Money"), 10000);
        EXPECT_EQ(KeptLiveries(again.save()), kept);
        EXPECT_EQ(again.IntegrityCheck(), "ok");
    }
}

struct ChangedByte {
    const char* name;
    // Changes one byte of the closed store file.
    void (*change)(const std::filesystem::path& file, std::string& bytes);
    int fewestKept;
};

const ChangedByte kChangedBytes[] = {
    // quick_check passes this file: the index then misses "Money", which reads as
    // absent and is saved a second time.
    {"a key in the key index",
     [](const std::filesystem::path& file, std::string& bytes) {
         for (int page : Pages(file, "sqlite_autoindex_save_1", "leaf")) {
             const size_t at = bytes.find("Money", PageStart(page));
             // The search starts at this page but runs on to the end of the file, so a hit beyond
             // the page must be rejected.
             if (at != std::string::npos && at < PageStart(page + 1)) {
                 // One letter changes and the length stays, so the page keeps its structure while
                 // the index entry no longer matches its row.
                 bytes[at] = 'N';
                 return;
             }
         }
         FAIL() << "no index page holds \"Money\"";
     },
     kLiveries},
    // The last leaf of the table: its rows are lost, "Money" (on the first) is not.
    {"the kind of a table page",
     [](const std::filesystem::path& file, std::string& bytes) {
         const auto leaves = Pages(file, "save", "leaf");
         ASSERT_GT(leaves.size(), 3u);
         // The first byte of a page gives its kind, and 1 is not one that SQLite knows. A
         // 4096-byte page holds at most about 100 values of 40 characters, so losing one leaf
         // stays within the 200 allowed below.
         bytes[PageStart(leaves.back())] = 0x01;
     },
     kLiveries - 200},
    // A writer version above 2: SQLite would open the file read-only for good.
    {"the writer version in the header",
     [](const std::filesystem::path&, std::string& bytes) { bytes[18] = 3; }, kLiveries},
};

TEST_F(StoreTest, AChangedByteIsFoundAtOpenAndEveryReadableValueIsKept) {
    for (const auto& c : kChangedBytes) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        const auto file = folder.path() / eng::StoreFile::kFileName;
        FillStore(file, kLiveries);
        std::string bytes = ReadAll(file);
        // Must run before WriteAll, since the change may look up page numbers in the undamaged
        // file.
        c.change(file, bytes);
        WriteAll(file, bytes);
        log.Clear();
        {
            eng::StoreFile store(file);
            EXPECT_FALSE(store.readOnly());
            ASSERT_FALSE(store.movedAside().empty());
            EXPECT_EQ(ReadAll(store.movedAside()), bytes);
            EXPECT_TRUE(log.Contains("is damaged ("));
            // The default differs from kMoney, so a lost value cannot pass as a kept one.
            EXPECT_EQ(store.save().LoadInt("Money", 10000), kMoney);
            const int kept = KeptLiveries(store.save());
            EXPECT_GE(kept, c.fewestKept);
            // The log counts "Money" too: 3000 liveries kept are reported as 3001 values.
            EXPECT_TRUE(log.Contains("kept the " + std::to_string(kept + 1) + " values that could still be read"));
            EXPECT_TRUE(store.save().Save("Money", kMoney + 1));
        }
        eng::StoreFile again(file);
        EXPECT_TRUE(again.movedAside().empty());
        EXPECT_EQ(again.IntegrityCheck(), "ok");
        EXPECT_EQ(again.save().LoadInt("Money"), kMoney + 1);
        EXPECT_GE(KeptLiveries(again.save()), c.fewestKept);
        EXPECT_FALSE(again.readOnly());
    }
}

TEST_F(StoreTest, AMalformedFileMetBySaveIsReplacedByWhatTheGameHolds) {
    const auto file = storePath();
    Reopen();
    FillStore(file, kLiveries);
    ASSERT_TRUE(store().Exists("livery-7"));
    // Damage the key index under the open store, and let another program commit,
    // so the store's connection drops the pages it had read.
    const int indexRoot = Pages(file, "sqlite_autoindex_save_1", "internal").front();
    std::string bytes = ReadAll(file);
    bytes[PageStart(indexRoot)] = 0x01;
    WriteAll(file, bytes);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The row goes into prefs, so the commit does not need the broken index of the save table.
    ASSERT_EQ(sqlite3_exec(other, "INSERT INTO prefs VALUES('StartCity', 'string', 'Bandung')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    log.Clear();

    // The save itself meets the damage, yet must return true: the replacement happens within the
    // call and includes the new value.
    EXPECT_TRUE(store().Save("Money", int32_t{99}));
    EXPECT_TRUE(log.Contains("is damaged (database disk image is malformed); moved it to "));
    EXPECT_TRUE(log.Contains("wrote the " + std::to_string(kLiveries + 1) + " values the game holds into a fresh store"));
    EXPECT_FALSE(eng::StoreFile::Default().movedAside().empty());
    EXPECT_TRUE(std::filesystem::exists(eng::StoreFile::Default().movedAside()));
    EXPECT_TRUE(store().Save("lastfuel", 20.0f));
    // Reading back after a reopen shows that the values reached the fresh file, including the 99
    // whose save hit the damage.
    Reopen();
    EXPECT_EQ(eng::StoreFile::Default().IntegrityCheck(), "ok");
    EXPECT_EQ(store().LoadInt("Money"), 99);
    EXPECT_EQ(store().LoadFloat("lastfuel"), 20.0f);
    EXPECT_EQ(KeptLiveries(store()), kLiveries);
}

TEST_F(StoreTest, APipeInPlaceOfTheFileGivesAClosedStoreWithoutWaiting) {
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo(storePath().c_str(), 0644), 0);
    EXPECT_FALSE(store().Save("Money", int32_t{5}));
    EXPECT_EQ(store().LoadInt("Money", 10000), 10000);
    EXPECT_TRUE(log.Contains("it is not a plain file; nothing will be remembered this run"));
}

TEST_F(StoreTest, AnEmptyFileIsANewStore) {
    // SQLite treats a file of zero length as an empty database, so this must not count as damage.
    WriteAll(storePath(), "");
    ASSERT_TRUE(store().Save("Money", int32_t{1}));
    EXPECT_FALSE(log.Contains("damaged"));
}

TEST_F(StoreTest, AFolderThatCannotBeMadeFailsSavesAndGivesDefaults) {
    WriteAll(dataDir.path() / "plain-file", "x");
    // No folder can be made below a plain file, whatever rights the user has.
    eng::DataFolder::SetPath(dataDir.path() / "plain-file" / "halte");
    EXPECT_FALSE(store().Save("Money", int32_t{5}));
    EXPECT_EQ(store().LoadInt("Money", 10000), 10000);
    EXPECT_FALSE(store().Exists("Money"));
    EXPECT_FALSE(prefs().SetInt("Localization", 1));
    EXPECT_TRUE(log.Contains("cannot open"));
    EXPECT_TRUE(log.Contains("save store: cannot save \"Money\""));
    // The path is set through a static call and outlives this test, so it must not stay below the
    // plain file.
    eng::DataFolder::SetPath({});
}

TEST_F(StoreTest, AFullDiskFailsTheSaveAndLosesNothingSaved) {
    const auto file = storePath();
    // An open SQLite connection must not be carried into a child process, so the default store
    // closes first.
    eng::StoreFile::CloseDefault();
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // Each way out of the child has its own code, so a failure names its step; 0 means a save
    // failed as expected and "Money" was still readable.
    int code = InChild([&] {
        ::close(pipeFds[0]);
        eng::LogCapture childLog;
        eng::StoreFile store(file);
        if (!store.save().Save("Money", int32_t{10000})) return 10;
        // No file of this process may grow past 256 KiB: the disk is full.
        ::signal(SIGXFSZ, SIG_IGN);
        // By default SIGXFSZ kills a process that passes the limit. Ignored, it lets the write
        // fail with an error instead, much as on a full disk.
        rlimit limit{256 * 1024, 256 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 11;
        // Far more data than the limit allows, so reaching the end means no save ever failed, code
        // 14.
        for (int32_t i = 0; i < 100000; ++i) {
            if (!store.save().Save("trip-" + std::to_string(i), std::string(1000, 'x'))) {
                if (!childLog.Contains("save store: cannot save \"trip-")) return 12;
                if (store.save().LoadInt("Money", -1) != 10000) return 15;
                return 0;
            }
            // Sent only after the save returned, so the parent knows which values must exist. It
            // reads after the child has ended, so all the numbers must fit in the pipe's buffer; a
            // few hundred of four bytes do.
            if (::write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) return 13;
        }
        return 14;
    });
    ::close(pipeFds[1]);
    // The parent has closed its own writing end, otherwise the reads would never see the end of
    // the data. The last number read is the last save that succeeded.
    int32_t saved = -1, v;
    while (::read(pipeFds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) saved = v;
    ::close(pipeFds[0]);
    ASSERT_EQ(code, 0);
    // The limit must strike after real progress, not on the first saves.
    ASSERT_GT(saved, 10);

    eng::StoreFile store(file);
    // A failed write is not damage: the file must stay in place and pass the check.
    ASSERT_TRUE(store.movedAside().empty());
    EXPECT_EQ(store.IntegrityCheck(), "ok");
    // Includes the last reported number, since that save had returned before it was sent.
    for (int32_t i = 0; i <= saved; ++i)
        ASSERT_EQ(store.save().LoadString("trip-" + std::to_string(i)), std::string(1000, 'x')) << i;
}

}  // namespace
}  // namespace test
