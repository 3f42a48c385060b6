/*
 * Fills an AdsPlatformController from a JSON file, keeping bad input from stopping the game.
 * ReadAdsSettings first checks the file as a whole, by size and then as a JSON object, and gives
 * up if either fails. After that each member is read on its own by helpers that write their target
 * only once the value has passed, so one wrong member costs only itself.
 */
#include "ads/AdsSettings.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ads/AdsPlatformController.h"
#include "platform/engine/Log.h"

namespace game {

namespace {

constexpr std::uintmax_t kMaxSettingsBytes = 64 * 1024;  // a few ids; anything larger is not this file

// Only writes the log line; the default survives because the callers leave their target untouched.
void Refuse(const std::string& path, const std::string& member, const char* wanted) {
    eng::Log("ads settings: " + member + " in " + path + " is not " + wanted + "; it keeps its default");
}

// `context` is a prefix for the log, so a wrong Sort is reported as "ADS_ADMOB.Sort"; top-level
// members pass an empty one. A missing member is accepted without a log line.
void ReadInt(const nlohmann::json& doc, const char* member, const std::string& context, const std::string& path,
             int32_t& out) {
    if (!doc.contains(member)) return;
    const nlohmann::json& v = doc[member];
    // The type test must come first, since get throws on a text. 30 passes, 30.0 is refused as a
    // floating-point number, and 3000000000 is refused because it exceeds 2147483647.
    if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        v.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        Refuse(path, context + member, "a whole number");
        return;
    }
    out = static_cast<int32_t>(v.get<int64_t>());
}

void ReadString(const nlohmann::json& doc, const char* member, const std::string& context, const std::string& path,
                std::string& out) {
    if (!doc.contains(member)) return;
    if (!doc[member].is_string()) {
        Refuse(path, context + member, "a text");
        return;
    }
    out = doc[member].get<std::string>();
}

void ReadNetwork(const nlohmann::json& doc, const char* member, const std::string& path, ADS& out) {
    if (!doc.contains(member)) return;
    const nlohmann::json& n = doc[member];
    if (!n.is_object()) {
        Refuse(path, member, "an object");
        return;
    }
    const std::string context = std::string(member) + ".";
    ReadInt(n, "Sort", context, path, out.Sort);
    ReadString(n, "BANNER", context, path, out.BANNER);
    ReadString(n, "INTER", context, path, out.INTER);
    ReadString(n, "REWARD", context, path, out.REWARD);
}

}  // namespace

std::string ShippedAdsSettingsFile() { return (std::filesystem::path(HALTE_DATA_DIR) / "ads" / "ads.json").string(); }

bool ReadAdsSettings(const std::string& path, AdsPlatformController& into) {
    std::error_code ec;
    // The error_code form reports a missing file through `ec` instead of throwing.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        eng::Log("ads settings: cannot read " + path + " (" + ec.message() + "); the ad library gets no ad units");
        return false;
    }
    // Checked before reading, so a huge file is not loaded into memory. Exactly 65536 bytes still
    // passes.
    if (size > kMaxSettingsBytes) {
        eng::Log("ads settings: " + path + " is " + std::to_string(size) +
                 " bytes, more than an ad settings file holds; the ad library gets no ad units");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    // The stream test catches a file that has a size but cannot be opened; broken or empty text
    // parses to a discarded value, which is not an object.
    if (!in || !doc.is_object()) {
        eng::Log("ads settings: " + path + " is not a JSON object; the ad library gets no ad units");
        return false;
    }
    ReadInt(doc, "DELAY_ADS", "", path, into.DELAY_ADS);
    if (doc.contains("TEST_ADS")) {
        if (doc["TEST_ADS"].is_boolean())
            into.TEST_ADS = doc["TEST_ADS"].get<bool>();
        else
            Refuse(path, "TEST_ADS", "true or false");
    }
    ReadNetwork(doc, "ADS_ADMOB", path, into.ADS_ADMOB);
    ReadNetwork(doc, "ADS_APPLOVIN", path, into.ADS_APPLOVIN);
    ReadNetwork(doc, "ADS_UNITY", path, into.ADS_UNITY);
    // True means the document was read, even if some of its members were refused.
    return true;
}

}  // namespace game
