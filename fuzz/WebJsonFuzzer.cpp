// Replies a server may send: any bytes read as the game's documents (the cloud
// backup envelope and its data, a promotion list). A reply may be refused; it
// must not crash, and one that is read must write back to a document that
// reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzTarget.h"
#include "platform/engine/Log.h"
#include "platform/web/Json.h"

namespace fuzzed {

// Shaped as the cloud-backup protocol's envelope and document, and a promotion record.
struct CloudData {
    std::string player_data;
    std::string last_update;
    bool operator==(const CloudData&) const = default;
};
HALTE_JSON_RECORD(CloudData, player_data, last_update)

struct GameData {
    int32_t player_money = 0;
    std::vector<int32_t> player_liveries;
    bool player_upgrade_shd = false;
    float player_fuel = 0.0f;
    bool operator==(const GameData&) const = default;
};
HALTE_JSON_RECORD(GameData, player_money, player_liveries, player_upgrade_shd, player_fuel)

struct PromotionItem {
    std::string id_app;
    std::string url_icon;
    int32_t sort = 0;
    bool operator==(const PromotionItem&) const = default;
};
HALTE_JSON_RECORD(PromotionItem, id_app, url_icon, sort)

struct PromotionList {
    std::vector<PromotionItem> data;
    bool operator==(const PromotionList&) const = default;
};
HALTE_JSON_RECORD(PromotionList, data)

template <class T> void ReadAndRoundTrip(std::string_view reply) {
    T record;
    if (!eng::Json::FromText(reply, record, "reply")) return;
    T again;
    if (!eng::Json::FromText(eng::Json::ToText(record), again, "written back")) std::abort();
    // NaN never equals itself, and JSON writes it as null: compare only what can round-trip.
    if constexpr (std::is_same_v<T, GameData>) {
        if (record.player_fuel != record.player_fuel) return;
    }
    if (!(again == record)) std::abort();
}

}  // namespace fuzzed

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::LogCapture quiet;
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    fuzzed::ReadAndRoundTrip<fuzzed::CloudData>(reply);
    fuzzed::ReadAndRoundTrip<fuzzed::GameData>(reply);
    fuzzed::ReadAndRoundTrip<fuzzed::PromotionList>(reply);
    eng::JsonDoc doc;
    eng::Json::Read(reply, doc, "reply");
    return 0;
}
