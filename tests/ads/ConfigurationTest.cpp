// The configuration the library receives: which unit ids make "data" entries
// (in their fixed order, each present only when its id holds more than white
// space, sent untrimmed), and the settings file the values come from.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/AdsPlatformController.h"
#include "ads/AdsSettings.h"
#include "ads/DataLocal.h"
#include "platform/engine/GameObject.h"

namespace {

using game::ADS;
using game::AdsPlatformController;

class ConfigurationTest : public test::AdsTest {
protected:
    // A controller that never wakes, so nothing is sent: its values only.
    AdsPlatformController& Values() {
        // Each call makes a new object, so a test that loops over cases starts every one from the
        // default values. The engine owns the component; the reference is only borrowed.
        return eng::GameObject::Create("Values", nullptr, false).AddComponent<AdsPlatformController>();
    }
};

TEST_F(ConfigurationTest, DataHoldsAnEntryPerUnitIdThatIsNotBlankInTheFixedOrder) {
    // The ADS values are listed as Sort, BANNER, INTER, REWARD, so {4, "", "", "r"} is a network
    // with sort 4 and only a reward unit.
    struct Case {
        const char* what;
        ADS admob, applovin, unity;
        std::vector<std::string> ids;
    } cases[] = {
        {"nothing set", {}, {}, {}, {}},
        {"admob banner and unity reward", {1, "b", "", ""}, {}, {4, "", "", "r"}, {"BANNER ADMOB", "REWARD UNITY"}},
        {"all-space and tab ids count as none", {1, "   ", "\t", " \n"}, {2, "", " ", "id"}, {}, {"REWARD APPLOVIN"}},
        {"all nine",
         {1, "a", "b", "c"},
         {2, "d", "e", "f"},
         {3, "g", "h", "i"},
         {"BANNER ADMOB", "INTER ADMOB", "REWARD ADMOB", "BANNER APPLOVIN", "INTER APPLOVIN", "REWARD APPLOVIN",
          "BANNER UNITY", "INTER UNITY", "REWARD UNITY"}},
    };
    for (const Case& c : cases) {
        AdsPlatformController& values = Values();
        values.ADS_ADMOB = c.admob;
        values.ADS_APPLOVIN = c.applovin;
        values.ADS_UNITY = c.unity;
        std::vector<std::string> ids;
        // Collected in the order of the data list, so the comparison below checks the order as
        // well as which entries exist.
        for (const game::ItemAds& item : game::DataLocal::From(values).data) ids.push_back(item.ID);
        EXPECT_EQ(ids, c.ids) << c.what;
    }
}

TEST_F(ConfigurationTest, TheDocumentIsCompactWithItsMembersInOrderAndIdsAsConfigured) {
    AdsPlatformController& values = Values();
    values.DELAY_ADS = -5;
    values.TEST_ADS = false;
    // Sort 9 comes before sort 3 in the expected text: the number is passed on to the library and
    // does not reorder the entries. ADMOB keeps its defaults and so adds nothing.
    values.ADS_APPLOVIN = {9, "  spaced id  ", "", ""};
    values.ADS_UNITY = {3, "", "quote\"d", ""};
    // Compared as exact text, which pins down what a parsed comparison would miss: no white space,
    // the member order, the delay and test flag sent as strings, and the quote in the unit id
    // escaped.
    EXPECT_EQ(game::DataLocal::From(values).ToJson(),
              R"({"test_ads":"0","is_tracker":"","delay":"-5","GA_GameKey":"","GA_SecretKey":"","AppsFlyer":"",)"
              R"("data":[{"ID":"BANNER APPLOVIN","UnitID":"  spaced id  ","Sort":9},)"
              R"({"ID":"INTER UNITY","UnitID":"quote\"d","Sort":3}]})");
}

TEST_F(ConfigurationTest, TheShippedSettingsGiveTheLibraryTestUnits) {
    AdsPlatformController& values = Values();
    // Stops here on failure, since the checks below would otherwise judge bare defaults. The last
    // log line is fetched only when the read fails.
    ASSERT_TRUE(game::ReadAdsSettings(game::ShippedAdsSettingsFile(), values)) << log.lines().back();
    EXPECT_TRUE(values.TEST_ADS);
    EXPECT_GT(values.DELAY_ADS, 0);
    const game::DataLocal doc = game::DataLocal::From(values);
    EXPECT_FALSE(doc.data.empty());
    // With exceptions turned off, a parse error yields a discarded value that is not an object, so
    // bad text fails the check rather than throwing.
    EXPECT_TRUE(nlohmann::json::parse(doc.ToJson(), nullptr, false).is_object());
}

TEST_F(ConfigurationTest, ABadSettingsFileIsNamedInTheLogAndWhatCannotBeReadKeepsItsDefault) {
    // A file that is not an object makes the read fail as a whole. A single member of the wrong
    // type is only logged and skipped: the text delay still lets the banner "b" through, and the
    // numeric unit id still leaves the delay at 7.
    struct Case {
        const char* what;
        const char* text;
        bool read;
        const char* logged;
        int32_t delay;
        std::string admobBanner;
    } cases[] = {
        {"not JSON", "{\"DELAY_ADS\": 3", false, "is not a JSON object; the ad library gets no ad units", 0, ""},
        {"a list", "[1, 2]", false, "is not a JSON object", 0, ""},
        {"a text delay", R"({"DELAY_ADS": "30", "ADS_ADMOB": {"BANNER": "b"}})", true,
         "ads settings: DELAY_ADS in", 0, "b"},
        {"a delay beyond 32 bits", R"({"DELAY_ADS": 99999999999})", true, "DELAY_ADS in", 0, ""},
        {"a numeric unit id", R"({"DELAY_ADS": 7, "ADS_ADMOB": {"BANNER": 12}})", true,
         "ADS_ADMOB.BANNER in", 7, ""},
        {"a network that is not an object", R"({"ADS_ADMOB": "b"})", true, "ADS_ADMOB in", 0, ""},
    };
    for (const Case& c : cases) {
        // Several cases expect the same words, such as "DELAY_ADS in", so an earlier case's line
        // must not satisfy a later one.
        log.Clear();
        UseSettings(c.text);
        AdsPlatformController& values = Values();
        EXPECT_EQ(game::ReadAdsSettings(AdsPlatformController::settingsFile, values), c.read) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        EXPECT_EQ(values.DELAY_ADS, c.delay) << c.what;
        EXPECT_EQ(values.ADS_ADMOB.BANNER, c.admobBanner) << c.what;
    }
    log.Clear();
    AdsPlatformController& values = Values();
    // The settings helper writes only ads.json in this directory, so this name does not exist.
    EXPECT_FALSE(game::ReadAdsSettings((dataDir.path() / "missing.json").string(), values));
    EXPECT_TRUE(log.Contains("ads settings: cannot read")) << "a missing file is named";
}

}  // namespace
