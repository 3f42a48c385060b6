/*
 * Turns the controller's ad settings into the JSON text meant for the library. From copies the
 * settings into a DataLocal, with AddNetwork leaving out blank unit ids, and ToJson writes the
 * result. From does not set the tracker fields, so they go out as empty strings.
 */
#include "ads/DataLocal.h"

#include <nlohmann/json.hpp>

#include "ads/AdsPlatformController.h"

namespace game {

namespace {

bool HasText(const std::string& unitId) {
    return unitId.find_first_not_of(" \t\n\r\f\v") != std::string::npos;
}

void AddNetwork(std::vector<ItemAds>& data, const ADS& network, const char* label) {
    const std::string name(label);
    // The trailing space is part of the entry's name: "BANNER " and "ADMOB" join to "BANNER
    // ADMOB".
    const std::pair<const char*, const std::string*> kinds[] = {
        {"BANNER ", &network.BANNER}, {"INTER ", &network.INTER}, {"REWARD ", &network.REWARD}};
    for (const auto& [kind, unitId] : kinds)
        if (HasText(*unitId)) data.push_back(ItemAds{kind + name, *unitId, network.Sort});
}

}  // namespace

DataLocal DataLocal::From(const AdsPlatformController& controller) {
    DataLocal d;
    // The flag travels as the text 1 or 0, not as a JSON boolean.
    d.test_ads = std::string(1, controller.TEST_ADS ? '1' : '0');
    d.delay = std::to_string(controller.DELAY_ADS);
    AddNetwork(d.data, controller.ADS_ADMOB, "ADMOB");
    AddNetwork(d.data, controller.ADS_APPLOVIN, "APPLOVIN");
    AddNetwork(d.data, controller.ADS_UNITY, "UNITY");
    return d;
}

std::string DataLocal::ToJson() const {
    // The ordered type keeps members as inserted; plain nlohmann::json would sort them by name.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const ItemAds& item : data) items.push_back({{"ID", item.ID}, {"UnitID", item.UnitID}, {"Sort", item.Sort}});
    nlohmann::ordered_json doc;
    doc["test_ads"] = test_ads;
    doc["is_tracker"] = is_tracker;
    doc["delay"] = delay;
    doc["GA_GameKey"] = GA_GameKey;
    doc["GA_SecretKey"] = GA_SecretKey;
    doc["AppsFlyer"] = AppsFlyer;
    doc["data"] = std::move(items);
    // Unit ids come from a settings file: a stray byte must not stop the document.
    return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace game
