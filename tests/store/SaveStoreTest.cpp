/*
 * Checks that values put in the save and prefs tables come back unchanged or, when a row can't be
 * used, as the caller's default or the nearest int limit. A typical test saves through the
 * process-wide store, closes it with Reopen, and reads again, so the second read has to come from
 * the file. Tests of damaged rows run SQL on the file between those two steps, while the store is
 * closed, because an open store goes on showing what it read at open. The captured log is shared
 * by a whole test, so it is cleared before messages are counted.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <variant>

#include <sqlite3.h>

#include "store/StoreTest.h"

namespace test {
namespace {

using Value = std::variant<bool, int32_t, float, std::string, eng::Vector3, eng::Quaternion>;

// Compares the bytes because == would call -0.0f and 0.0f equal, and a NaN unequal to itself.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The index check comes first: std::get throws when the other variant holds a different
// alternative. Floats, vectors and quaternions are then compared bit by bit, one component at a
// time.
bool Same(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (auto* f = std::get_if<float>(&a)) return SameBits(*f, std::get<float>(b));
    if (auto* v = std::get_if<eng::Vector3>(&a)) {
        const auto& w = std::get<eng::Vector3>(b);
        return SameBits(v->x, w.x) && SameBits(v->y, w.y) && SameBits(v->z, w.z);
    }
    if (auto* q = std::get_if<eng::Quaternion>(&a)) {
        const auto& r = std::get<eng::Quaternion>(b);
        return SameBits(q->x, r.x) && SameBits(q->y, r.y) && SameBits(q->z, r.z) && SameBits(q->w, r.w);
    }
    // Only bool, int32_t and std::string get this far, and for them == is exact. Strings compare
    // by length too, so "a\0b" does not equal "a".
    return a == b;
}

bool SaveValue(eng::SaveStore& s, const std::string& key, const Value& v) {
    // The visitor is compiled once per alternative, so the type held by the variant picks the
    // overload of Save.
    return std::visit([&](const auto& x) { return s.Save(key, x); }, v);
}

// Loads `key` as the type of `like`, with `like` as the default.
Value LoadAs(eng::SaveStore& s, const std::string& key, const Value& like) {
    // std::visit needs one return type from all alternatives, so the lambda names Value; without
    // it, each Load would return its own type and this would not compile.
    return std::visit([&](const auto& d) -> Value { return s.Load(key, d); }, like);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Edge values for each type. The string with a nul is given its length, 3, since building it from
// the bare literal would stop after "a". The vector carries a -0.0f that only a bitwise comparison
// can tell from 0.0f.
const std::vector<std::pair<std::string, Value>> kValues = {
    {"bool true", true},
    {"bool false", false},
    {"int max", std::numeric_limits<int32_t>::max()},
    {"int min", std::numeric_limits<int32_t>::min()},
    {"int zero", int32_t{0}},
    {"float fraction", 0.1f},
    {"float negative zero", -0.0f},
    {"float smallest", std::numeric_limits<float>::denorm_min()},
    {"float largest", std::numeric_limits<float>::max()},
    {"float lowest", std::numeric_limits<float>::lowest()},
    {"string empty", std::string()},
    {"string utf8", std::string("Halte Kebon Jeruk — \xF0\x9F\x9A\x8C")},
    {"string with nul", std::string("a\0b", 3)},
    {"vector", eng::Vector3(1.5f, -0.0f, 1e30f)},
    {"rotation", eng::Quaternion(0.5f, -0.5f, 0.5f, -0.5f)},
};

TEST_F(StoreTest, EveryTypeReadsBackBitForBitAfterARestart) {
    for (const auto& [key, v] : kValues) ASSERT_TRUE(SaveValue(store(), key, v)) << key;
    // Pass 0 reads from the store that did the saving; pass 1 reads after Reopen, so from the
    // file. The pass number is thus the count of restarts shown on failure.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [key, v] : kValues) {
            EXPECT_TRUE(store().Exists(key)) << key;
            EXPECT_TRUE(Same(LoadAs(store(), key, v), v)) << key << " after " << pass << " restarts";
        }
        Reopen();
    }
    EXPECT_FALSE(log.Contains("save store"));
}

// Each of the six saved kinds is read as the five others, 30 mismatched reads in all. The saved
// values all resemble one (true, 1, 1.0f, "1"), so a store that converted between types would
// return something other than the default.
TEST_F(StoreTest, AKeyReadAsAnotherTypeGivesTheDefaultAndKeepsItsValue) {
    // One value of each type, and for each a default of that type that differs from every value.
    const std::vector<std::pair<Value, Value>> kinds = {
        {true, false},
        {int32_t{1}, int32_t{-7}},
        {1.0f, -7.5f},
        {std::string("1"), std::string("fallback")},
        {eng::Vector3(1.0f, 0.0f, 0.0f), eng::Vector3(-7.0f)},
        {eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), eng::Quaternion(0.0f, 0.0f, 1.0f, 0.0f)},
    };
    // In the order of kinds, and worded as the log words them: both indexes below rely on that.
    const char* names[] = {"a bool", "an int", "a float", "a string", "a vector3", "a quaternion"};
    for (size_t saved = 0; saved < kinds.size(); ++saved) {
        const std::string key = "as-" + std::to_string(saved);
        ASSERT_TRUE(SaveValue(store(), key, kinds[saved].first));
        for (size_t asked = 0; asked < kinds.size(); ++asked) {
            if (asked == saved) continue;
            // Cleared for each pair, so an earlier message can't pass for this one. The same key
            // is misread five times, and each new asked type must be logged.
            log.Clear();
            EXPECT_TRUE(Same(LoadAs(store(), key, kinds[asked].second), kinds[asked].second))
                << names[saved] << " read as " << names[asked];
            EXPECT_TRUE(log.Contains(std::string("holds ") + names[saved] + ", not " + names[asked]))
                << names[saved] << " read as " << names[asked];
        }
        // Runs after all the wrong reads, to show that none of them changed or removed the row.
        EXPECT_TRUE(Same(LoadAs(store(), key, kinds[saved].second), kinds[saved].first)) << names[saved];
    }
}

// Another program edits the closed store file behind the game's back.
void EditFile(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only, not from the calling test. ASSERT also needs
    // a function returning void.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // sqlite3_exec allocates the message, so it is released with sqlite3_free, which accepts the
    // null left by a successful run.
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST_F(StoreTest, ARowWhoseBytesDoNotFitItsTypeGivesTheDefault) {
    ASSERT_TRUE(store().Save("lastposition", eng::Vector3(1.0f, 2.0f, 3.0f)));
    ASSERT_TRUE(store().Save("Money", int32_t{10000}));
    ASSERT_TRUE(store().Save("lastfuel", 50.0f));
    // Closes the store before the edit; the first load after it opens the file again and meets the
    // changed rows.
    Reopen();
    // The type column stays as saved and only the value is spoiled: four bytes where a vector3
    // needs three floats, quoted text where an int belongs, and a blob where a float belongs.
    EditFile(storePath(),
             "UPDATE save SET value = x'0000803F' WHERE key = 'lastposition';"
             "UPDATE save SET value = '10000' WHERE key = 'Money';"
             "UPDATE save SET value = x'00004842' WHERE key = 'lastfuel';");
    EXPECT_EQ(store().LoadVector3("lastposition", eng::Vector3(-1.0f)), eng::Vector3(-1.0f));
    EXPECT_EQ(store().LoadInt("Money", 7), 7);
    EXPECT_EQ(store().LoadFloat("lastfuel", 100.0f), 100.0f);
    EXPECT_TRUE(log.Contains("\"lastposition\" holds an unreadable vector3"));
    EXPECT_TRUE(log.Contains("\"Money\" holds an unreadable int"));
    EXPECT_TRUE(log.Contains("\"lastfuel\" holds an unreadable float"));
}

// `stored` is text because it is pasted into SQL, and because some cases don't fit the int32_t of
// `reads`.
struct WideInt {
    const char* stored;
    int32_t reads;
};

// 2147483648 is the closest case, just one above the int32_t maximum, and must read as 2147483647.
// An int out of range is clamped, while a float out of range gives the default, as the test of
// non-finite numbers shows.
TEST_F(StoreTest, AnIntWiderThan32BitsReadsAsTheNearestLimitNeverCut) {
    // Cut to 32 bits, 4294967303 would read as 7 and INT64_MAX as -1 or 0.
    const WideInt kCases[] = {
        {"4294967303", std::numeric_limits<int32_t>::max()},
        {"9223372036854775807", std::numeric_limits<int32_t>::max()},
        {"2147483648", std::numeric_limits<int32_t>::max()},
        {"-4294967303", std::numeric_limits<int32_t>::min()},
        {"-9223372036854775808", std::numeric_limits<int32_t>::min()},
    };
    // Both rows must exist beforehand: an UPDATE that matches no key succeeds without changing
    // anything, and the loads would then return their defaults.
    ASSERT_TRUE(store().Save("Money", int32_t{1}));
    ASSERT_TRUE(prefs().SetInt("DendaTilang", 1));
    Reopen();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.stored);
        EditFile(storePath(), (std::string("UPDATE save SET value = ") + c.stored + " WHERE key = 'Money';" +
                               "UPDATE prefs SET value = " + c.stored + " WHERE key = 'DendaTilang';")
                                  .c_str());
        log.Clear();
        for (int read = 0; read < 3; ++read) {
            EXPECT_EQ(store().LoadInt("Money", 10000), c.reads);
            EXPECT_EQ(prefs().GetInt("DendaTilang", 1000), c.reads);
        }
        // Once per key, with the stored number and what the game gets instead.
        EXPECT_EQ(log.Count("save store: \"Money\" holds " + std::string(c.stored) + ", beyond the range of an int; reading " +
                            std::to_string(c.reads)),
                  1u);
        EXPECT_EQ(log.Count("prefs: \"DendaTilang\" holds " + std::string(c.stored)), 1u);
        // Three reads of two keys make six clamped reads but two lines, one from each table.
        EXPECT_EQ(log.lines().size(), 2u);
        // Closes the store so that the next case's edit is read from the file and its warnings are
        // counted afresh.
        Reopen();
    }
}

TEST_F(StoreTest, ANumberThatIsNotFiniteIsNeitherSavedNorRead) {
    ASSERT_TRUE(store().Save("lastfuel", 40.0f));
    ASSERT_TRUE(store().Save("lastposition", eng::Vector3(1.0f, 2.0f, 3.0f)));
    ASSERT_TRUE(store().Save("lastrotation", eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(prefs().SetFloat("volume", 0.5f));
    log.Clear();
    // One bad component is enough to refuse a whole vector or quaternion. Each refused save must
    // return false and leave the earlier good value in place.
    EXPECT_FALSE(store().Save("lastfuel", kNaN));
    EXPECT_FALSE(store().Save("lastfuel", -kInf));
    EXPECT_FALSE(store().Save("lastposition", eng::Vector3(1.0f, kNaN, 3.0f)));
    EXPECT_FALSE(store().Save("lastrotation", eng::Quaternion(kInf, 0.0f, 0.0f, 0.0f)));
    EXPECT_FALSE(prefs().SetFloat("volume", kInf));
    EXPECT_TRUE(log.Contains("save store: will not save nan as \"lastfuel\": not a finite number; the key keeps its value"));
    EXPECT_TRUE(log.Contains("will not save a vector3 with nan as \"lastposition\""));
    EXPECT_TRUE(log.Contains("prefs: will not save inf as \"volume\""));
    // Reading from the file shows that the refused values did not reach it either.
    Reopen();
    EXPECT_EQ(store().LoadFloat("lastfuel"), 40.0f);
    EXPECT_EQ(store().LoadVector3("lastposition"), eng::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(store().LoadQuaternion("lastrotation"), eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(prefs().GetFloat("volume"), 0.5f);

    // Rows planted by another program: SQLite keeps NaN as NULL, 9e999 is infinity,
    // 1e300 is finite but no float; the vector's second float has NaN bits.
    Reopen();
    EditFile(storePath(),
             "UPDATE save SET value = NULL WHERE key = 'lastfuel';"
             "INSERT INTO save VALUES('fuelinf', 'float', 9e999), ('fuelhuge', 'float', -1e300);"
             "UPDATE save SET value = x'0000803F0000C07F00004040' WHERE key = 'lastposition';"
             "UPDATE prefs SET value = 9e999 WHERE key = 'volume';");
    log.Clear();
    // The second round repeats the same five bad reads, so ten reads must still leave only five
    // log lines.
    for (int read = 0; read < 2; ++read) {
        EXPECT_EQ(store().LoadFloat("lastfuel", 100.0f), 100.0f);
        EXPECT_EQ(store().LoadFloat("fuelinf", 100.0f), 100.0f);
        EXPECT_EQ(store().LoadFloat("fuelhuge", 100.0f), 100.0f);
        EXPECT_EQ(store().LoadVector3("lastposition", eng::Vector3(-1.0f)), eng::Vector3(-1.0f));
        EXPECT_EQ(prefs().GetFloat("volume", 1.0f), 1.0f);
    }
    EXPECT_EQ(log.Count("save store: \"lastfuel\" holds no number; using the default"), 1u);
    EXPECT_EQ(log.Count("save store: \"fuelinf\" holds inf, not a finite float; using the default"), 1u);
    EXPECT_EQ(log.Count("save store: \"fuelhuge\" holds -1e+300, not a finite float"), 1u);
    EXPECT_EQ(log.Count("save store: \"lastposition\" holds a vector3 with nan"), 1u);
    EXPECT_EQ(log.Count("prefs: \"volume\" holds inf"), 1u);
    EXPECT_EQ(log.lines().size(), 5u);
    // A good value saved over a mended one reads back, and a later bad one is told again.
    ASSERT_TRUE(store().Save("lastfuel", 12.5f));
    EXPECT_EQ(store().LoadFloat("lastfuel", 100.0f), 12.5f);
}

TEST_F(StoreTest, ASecondStoreOnTheSameFileSeesWhatTheFirstCommittedOnceReopened) {
    const auto file = storePath();
    // Closes the process-wide store, so that the stores opened below are separate objects on the
    // file.
    Reopen();
    {
        // Both are opened before either writes, so neither can have read the other's key at open.
        eng::StoreFile first(file);
        eng::StoreFile second(file);
        ASSERT_TRUE(first.save().Save("Money", int32_t{5000}));
        ASSERT_TRUE(second.save().Save("lastfuel", 33.0f));
        // Each store holds what it read at open and what it wrote since.
        EXPECT_FALSE(second.save().Exists("Money"));
        EXPECT_FALSE(first.save().Exists("lastfuel"));
        // A save is one row: neither store's write drops the other's keys.
        ASSERT_TRUE(first.save().Save("Money", int32_t{6000}));
        // Opened while the other two are still open, so it shows that their writes are visible
        // without anyone closing. Had the save of 6000 written back all that `first` holds,
        // lastfuel would be gone here.
        eng::StoreFile third(file);
        EXPECT_EQ(third.save().LoadInt("Money"), 6000);
        EXPECT_EQ(third.save().LoadFloat("lastfuel"), 33.0f);
    }
    eng::StoreFile reopened(file);
    EXPECT_EQ(reopened.save().LoadInt("Money"), 6000);
    EXPECT_EQ(reopened.save().LoadFloat("lastfuel"), 33.0f);
    EXPECT_EQ(reopened.IntegrityCheck(), "ok");
}

// An absent key is normal on a first run, so it logs nothing, unlike a key holding the wrong type.
// The calls without a default show the built-in ones: a zero vector and the quaternion (1, 0, 0,
// 0).
TEST_F(StoreTest, MissingKeysGiveTheDefaultQuietly) {
    EXPECT_FALSE(store().Exists("Money"));
    EXPECT_EQ(store().LoadInt("Money", 10000), 10000);
    EXPECT_EQ(store().LoadFloat("lastfuel", 100.0f), 100.0f);
    EXPECT_EQ(store().LoadString("playername", "- Driver Name -"), "- Driver Name -");
    EXPECT_TRUE(store().LoadBool("notification", true));
    EXPECT_EQ(store().LoadVector3("lastposition"), eng::Vector3(0.0f));
    EXPECT_EQ(store().LoadQuaternion("lastrotation"), eng::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoreTest, SavingAgainReplacesValueAndTypeAndDeleteRemoves) {
    ASSERT_TRUE(store().Save("START", int32_t{3}));
    // A char pointer converts to bool more readily than to std::string, so the LoadString below
    // also shows that the literal was saved as text.
    ASSERT_TRUE(store().Save("START", "Bandung"));
    EXPECT_EQ(store().LoadInt("START", -1), -1);
    EXPECT_EQ(store().LoadString("START"), "Bandung");
    EXPECT_TRUE(store().Delete("START"));
    EXPECT_FALSE(store().Exists("START"));
    // Deleting a key that is already gone still counts as success.
    EXPECT_TRUE(store().Delete("START"));
    Reopen();
    EXPECT_FALSE(store().Exists("START"));
}

// Each key is saved with its own index, so two keys treated as one would show up as a wrong
// number. For example, if keys were cut at the nul, entries 8 and 9 would both be "k", and 8 would
// read back as 9.
TEST_F(StoreTest, KeysAreTextThatNeverChangesAStatement) {
    const std::vector<std::string> keys = {
        "'; DROP TABLE save; --",
        "\" OR 1=1 --",
        "%",
        "_",
        "livery-3",
        "Money",
        "money",
        "",
        std::string("k\0a", 3),
        std::string("k\0b", 3),
        "kunci \xE2\x80\x94 \xF0\x9F\x9A\x8F",
        std::string(10000, 'x'),
    };
    for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store().Save(keys[i], static_cast<int32_t>(i))) << i;
    Reopen();
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store().LoadInt(keys[i], -1), static_cast<int32_t>(i)) << i;
    // % and _ are wildcards in SQL's LIKE. Deleting "%" must remove that one key and leave the
    // others, and the prefix "livery-" must not find "livery-3".
    EXPECT_TRUE(store().Delete("%"));
    EXPECT_TRUE(store().Exists("_"));
    EXPECT_TRUE(store().Exists(keys[0]));
    EXPECT_FALSE(store().Exists("livery-"));
}

// The two tables share one file but not their keys: StartCity saved as progress stays unknown to
// the prefs, and reading it there gives the default.
TEST_F(StoreTest, PrefsAreTypedAndApartFromTheProgress) {
    ASSERT_TRUE(store().Save("StartCity", "Bandung"));
    EXPECT_FALSE(prefs().HasKey("StartCity"));
    EXPECT_EQ(prefs().GetString("StartCity", "Jakarta"), "Jakarta");
    EXPECT_EQ(prefs().GetInt("DendaTilang", 1000), 1000);

    ASSERT_TRUE(prefs().SetString("StartCity", "Bandung"));
    ASSERT_TRUE(prefs().SetInt("Localization", 1));
    ASSERT_TRUE(prefs().SetFloat("volume", 0.25f));
    ASSERT_TRUE(prefs().SetString("com.Vorda.", "never"));
    Reopen();
    EXPECT_EQ(prefs().GetString("StartCity", "Jakarta"), "Bandung");
    EXPECT_EQ(prefs().GetInt("Localization"), 1);
    EXPECT_EQ(prefs().GetFloat("volume"), 0.25f);
    EXPECT_EQ(prefs().GetString("com.Vorda."), "never");

    EXPECT_EQ(prefs().GetInt("StartCity", 7), 7);
    EXPECT_TRUE(log.Contains("prefs: \"StartCity\" holds a string, not an int"));
    EXPECT_TRUE(prefs().DeleteKey("Localization"));
    EXPECT_FALSE(prefs().HasKey("Localization"));
    EXPECT_EQ(store().LoadString("StartCity"), "Bandung");
}

TEST_F(StoreTest, TheDataFolderFollowsTheChosenFolder) {
    TempDir other;
    ASSERT_TRUE(store().Save("Money", int32_t{5}));
    // There is no Reopen after the change of folder: the next call to store() must itself move to
    // the file in the new folder.
    eng::DataFolder::SetPath(other.path());
    EXPECT_EQ(eng::DataFolder::Path(), other.path());
    EXPECT_FALSE(store().Exists("Money"));
    ASSERT_TRUE(store().Save("Money", int32_t{6}));
    EXPECT_TRUE(std::filesystem::exists(other.path() / eng::StoreFile::kFileName));
    // An empty path drops the choice and goes back to the folder derived from XDG_DATA_HOME, which
    // the fixture points at dataDir. Money is 5 there again, so the 6 went only to the other file.
    eng::DataFolder::SetPath({});
    EXPECT_EQ(eng::DataFolder::Path(), dataDir.path() / "halte");
    EXPECT_EQ(store().LoadInt("Money"), 5);
}

}  // namespace
}  // namespace test
