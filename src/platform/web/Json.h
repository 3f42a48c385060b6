#pragma once
// JSON for the game's documents (backups, promotion lists): compact text,
// members in the order they were declared or set, and no exceptions out of
// here: a bad document is a false return and a log line.
//
//     struct CloudData { std::string player_data; std::string last_update; };
//     HALTE_JSON_RECORD(CloudData, player_data, last_update)
//     CloudData d;
//     if (eng::Json::FromText(reply, d, "cloud data")) ...
#include <exception>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace eng {

using JsonDoc = nlohmann::ordered_json;

class Json {
public:
    // Compact; text that is not UTF-8 is written with U+FFFD in its place.
    static std::string Write(const JsonDoc& doc);
    // `what` names the document in the log line.
    static bool Read(std::string_view text, JsonDoc& out, std::string_view what);

    template <class T> static std::string ToText(const T& record) {
        JsonDoc doc;
        to_json(doc, record);
        return Write(doc);
    }
    // `out` changes only when the whole document was read.
    template <class T> static bool FromText(std::string_view text, T& out, std::string_view what) {
        JsonDoc doc;
        if (!Read(text, doc, what)) return false;
        try {
            T record;
            from_json(doc, record);
            out = std::move(record);
            return true;
        } catch (const std::exception& e) {
            Log("json: " + std::string(what) + " does not fit: " + e.what());
            return false;
        }
    }
};

}  // namespace eng

// Declares to_json / from_json for a record, members in the given order; a
// document missing a member, or with one of the wrong type, does not fit.
// Use it in the record's own namespace.
#define HALTE_JSON_MEMBER_TO(m) nlohmann_json_j[#m] = nlohmann_json_t.m;
#define HALTE_JSON_MEMBER_FROM(m) nlohmann_json_j.at(#m).get_to(nlohmann_json_t.m);
#define HALTE_JSON_RECORD(Type, ...)                                                              \
    inline void to_json(::eng::JsonDoc& nlohmann_json_j, const Type& nlohmann_json_t) {           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(HALTE_JSON_MEMBER_TO, __VA_ARGS__))              \
    }                                                                                             \
    inline void from_json(const ::eng::JsonDoc& nlohmann_json_j, Type& nlohmann_json_t) {         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(HALTE_JSON_MEMBER_FROM, __VA_ARGS__))            \
    }
