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

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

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
    return a == b;
}

bool SaveValue(eng::SaveStore& s, const std::string& key, const Value& v) {
    return std::visit([&](const auto& x) { return s.Save(key, x); }, v);
}

// Loads `key` as the type of `like`, with `like` as the default.
Value LoadAs(eng::SaveStore& s, const std::string& key, const Value& like) {
    return std::visit([&](const auto& d) -> Value { return s.Load(key, d); }, like);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

const std::vector<std::pair<std::string, Value>> kValues = {
    {"bool true", true},
    {"bool false", false},
    {"int max", std::numeric_limits<int32_t>::max()},
    {"int min", std::numeric_limits<int32_t>::min()},
    {"int zero", int32_t{0}},
    {"float fraction", 0.1f},
    {"float negative zero", -0.0f},
    {"float smallest", std::numeric_limits<float>::denorm_min()},
    {"float infinity", -kInf},
    {"float nan", kNaN},
    {"string empty", std::string()},
    {"string utf8", std::string("Halte Kebon Jeruk — \xF0\x9F\x9A\x8C")},
    {"string with nul", std::string("a\0b", 3)},
    {"vector", eng::Vector3(1.5f, -0.0f, 1e30f)},
    {"vector nan", eng::Vector3(kNaN, 2.0f, -3.0f)},
    {"rotation", eng::Quaternion(0.5f, -0.5f, 0.5f, -0.5f)},
};

TEST_F(StoreTest, EveryTypeReadsBackBitForBitAfterARestart) {
    for (const auto& [key, v] : kValues) ASSERT_TRUE(SaveValue(store(), key, v)) << key;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [key, v] : kValues) {
            EXPECT_TRUE(store().Exists(key)) << key;
            EXPECT_TRUE(Same(LoadAs(store(), key, v), v)) << key << " after " << pass << " restarts";
        }
        Reopen();
    }
    EXPECT_FALSE(log.Contains("save store"));
}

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
    const char* names[] = {"a bool", "an int", "a float", "a string", "a vector3", "a quaternion"};
    for (size_t saved = 0; saved < kinds.size(); ++saved) {
        const std::string key = "as-" + std::to_string(saved);
        ASSERT_TRUE(SaveValue(store(), key, kinds[saved].first));
        for (size_t asked = 0; asked < kinds.size(); ++asked) {
            if (asked == saved) continue;
            log.Clear();
            EXPECT_TRUE(Same(LoadAs(store(), key, kinds[asked].second), kinds[asked].second))
                << names[saved] << " read as " << names[asked];
            EXPECT_TRUE(log.Contains(std::string("holds ") + names[saved] + ", not " + names[asked]))
                << names[saved] << " read as " << names[asked];
        }
        EXPECT_TRUE(Same(LoadAs(store(), key, kinds[saved].second), kinds[saved].first)) << names[saved];
    }
}

TEST_F(StoreTest, ARowWhoseBytesDoNotFitItsTypeGivesTheDefault) {
    ASSERT_TRUE(store().Save("lastposition", eng::Vector3(1.0f, 2.0f, 3.0f)));
    ASSERT_TRUE(store().Save("Money", int32_t{10000}));
    ASSERT_TRUE(store().Save("lastfuel", 50.0f));
    Reopen();
    // Another program edits the file behind the game's back.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE save SET value = x'0000803F' WHERE key = 'lastposition';"
                           "UPDATE save SET value = '10000' WHERE key = 'Money';"
                           "UPDATE save SET value = x'00004842' WHERE key = 'lastfuel';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(store().LoadVector3("lastposition", eng::Vector3(-1.0f)), eng::Vector3(-1.0f));
    EXPECT_EQ(store().LoadInt("Money", 7), 7);
    EXPECT_EQ(store().LoadFloat("lastfuel", 100.0f), 100.0f);
    EXPECT_TRUE(log.Contains("\"lastposition\" holds an unreadable vector3"));
    EXPECT_TRUE(log.Contains("\"Money\" holds an unreadable int"));
    EXPECT_TRUE(log.Contains("\"lastfuel\" holds an unreadable float"));
}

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
    ASSERT_TRUE(store().Save("START", "Bandung"));
    EXPECT_EQ(store().LoadInt("START", -1), -1);
    EXPECT_EQ(store().LoadString("START"), "Bandung");
    EXPECT_TRUE(store().Delete("START"));
    EXPECT_FALSE(store().Exists("START"));
    EXPECT_TRUE(store().Delete("START"));
    Reopen();
    EXPECT_FALSE(store().Exists("START"));
}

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
    EXPECT_TRUE(store().Delete("%"));
    EXPECT_TRUE(store().Exists("_"));
    EXPECT_TRUE(store().Exists(keys[0]));
    EXPECT_FALSE(store().Exists("livery-"));
}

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
    eng::DataFolder::SetPath(other.path());
    EXPECT_EQ(eng::DataFolder::Path(), other.path());
    EXPECT_FALSE(store().Exists("Money"));
    ASSERT_TRUE(store().Save("Money", int32_t{6}));
    EXPECT_TRUE(std::filesystem::exists(other.path() / eng::StoreFile::kFileName));
    eng::DataFolder::SetPath({});
    EXPECT_EQ(eng::DataFolder::Path(), dataDir.path() / "halte");
    EXPECT_EQ(store().LoadInt("Money"), 5);
}

}  // namespace
}  // namespace test
