/*
 * Checks the JSON layer in both directions: records go out through ToText and come back through
 * FromText, and a loose document goes out through Write. A Backup is written to text, and that
 * text then travels as a plain string member of an Envelope, so reading it back takes two parses.
 * Refusals are judged by the return value, by the line left in the fixture's log and by the target
 * record keeping its old values.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "platform/web/Json.h"
#include "support/EngineFixture.h"

namespace test {
namespace {

// Members deliberately out of alphabetical order: the text must follow this order.
struct Backup {
    int32_t player_money = 0;
    std::vector<int32_t> player_liveries;
    int32_t player_upgrade_shd = 0;
    std::string note;
};
HALTE_JSON_RECORD(Backup, player_money, player_liveries, player_upgrade_shd, note)

struct Envelope {
    std::string player_data;
    std::string last_update;
};
HALTE_JSON_RECORD(Envelope, player_data, last_update)

using JsonTest = EngineTest;

TEST_F(JsonTest, ARecordIsWrittenCompactInDeclaredOrder) {
    Backup b{1234567, {1, 0, 1}, 1, "Rp \"50\"\n"};
    EXPECT_EQ(eng::Json::ToText(b),
              R"({"player_money":1234567,"player_liveries":[1,0,1],"player_upgrade_shd":1,"note":"Rp \"50\"\n"})");
    // Default values are written too: an empty list becomes [] and an empty string "", so every
    // member is present in the text.
    Backup empty;
    EXPECT_EQ(eng::Json::ToText(empty), R"({"player_money":0,"player_liveries":[],"player_upgrade_shd":0,"note":""})");
}

TEST_F(JsonTest, ARecordReadsBackAndCarriesADocumentAsText) {
    // The check mark is three UTF-8 bytes, which must survive being written and escaped twice.
    Backup b{-5, {1, 1, 0, 0}, 0, "kernek \xE2\x9C\x93"};
    Envelope e{eng::Json::ToText(b), "2026-12-22 22:00"};
    const std::string wire = eng::Json::ToText(e);

    Envelope e2;
    ASSERT_TRUE(eng::Json::FromText(wire, e2, "cloud data"));
    EXPECT_EQ(e2.last_update, "2026-12-22 22:00");
    Backup b2;
    ASSERT_TRUE(eng::Json::FromText(e2.player_data, b2, "backup"));
    EXPECT_EQ(b2.player_money, -5);
    EXPECT_EQ(b2.player_liveries, (std::vector<int32_t>{1, 1, 0, 0}));
    EXPECT_EQ(b2.note, b.note);
    // Writing the copy again must give the same text byte for byte, which also covers the member
    // not compared above.
    EXPECT_EQ(eng::Json::ToText(b2), e2.player_data);
}

TEST_F(JsonTest, ADocumentThatDoesNotFitLeavesTheRecordAndLogs) {
    const struct {
        const char* text;
        const char* logged;
    } cases[] = {
        {"Data not found", "json: backup is not valid JSON"},
        {"", "json: backup is not valid JSON"},
        {R"({"player_money":1,"player_liveries":[1])", "json: backup is not valid JSON"},
        {R"({"player_money":1,"player_liveries":[1],"player_upgrade_shd":0})", "json: backup does not fit"},
        {R"({"player_money":"lots","player_liveries":[1],"player_upgrade_shd":0,"note":""})",
         "json: backup does not fit"},
        {R"([1,2,3])", "json: backup does not fit"},
        // Numbers a C++ member cannot hold: refused, never wrapped or converted out of range.
        {R"({"player_money":4294967303,"player_liveries":[1],"player_upgrade_shd":0,"note":""})",
         "json: backup does not fit: member player_money is not a whole number within range"},
        {R"({"player_money":3.3e25,"player_liveries":[1],"player_upgrade_shd":0,"note":""})",
         "json: backup does not fit: member player_money is not a whole number within range"},
        {R"({"player_money":18446744073709551615,"player_liveries":[1],"player_upgrade_shd":0,"note":""})",
         "member player_money is not a whole number within range"},
        {R"({"player_money":1,"player_liveries":[5.2,3],"player_upgrade_shd":0,"note":""})",
         "member player_liveries is not a whole number within range"},
        {R"({"player_money":1,"player_liveries":{"a":1},"player_upgrade_shd":0,"note":""})",
         "member player_liveries is not a list"},
    };
    for (const auto& c : cases) {
        // Several cases expect the same message, so a line left by an earlier case would let a
        // later one pass.
        log.Clear();
        Backup b{7, {1}, 1, "kept"};
        EXPECT_FALSE(eng::Json::FromText(c.text, b, "backup")) << c.text;
        EXPECT_TRUE(log.Contains(c.logged)) << c.text;
        // FromText must not fill members as it goes: in the last case player_money reads well as 1
        // before the list fails, yet 7 has to stay. For 4294967303, which is 2^32 + 7, wrapping
        // would also give 7, so there the return value and the log tell the refusal.
        EXPECT_EQ(b.player_money, 7);
        EXPECT_EQ(b.note, "kept");
    }
}

TEST_F(JsonTest, TextThatIsNotUtf8IsWrittenNotThrown) {
    eng::JsonDoc doc;
    // The bytes FF and FE cannot occur in UTF-8. Each is replaced by U+FFFD, written EF BF BD, so
    // two bad bytes become six good ones.
    doc["title"] = std::string("Bus \xFF\xFE");
    doc["id_iklan"] = 3;
    EXPECT_EQ(eng::Json::Write(doc), "{\"title\":\"Bus \xEF\xBF\xBD\xEF\xBF\xBD\",\"id_iklan\":3}");
}

}  // namespace
}  // namespace test
