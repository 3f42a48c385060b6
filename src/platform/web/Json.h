#pragma once
// JSON for the game's documents (backups, promotion lists): compact text,
// members in the order they were declared or set, and no exceptions out of
// here: a bad document is a false return and a log line.
//
//     struct CloudData { std::string player_data; std::string last_update; };
//     HALTE_JSON_RECORD(CloudData, player_data, last_update)
//     CloudData d;
//     if (eng::Json::FromText(reply, d, "cloud data")) ...
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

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

namespace eng::json_detail {

// A reply's numbers are checked before they become C++ numbers: a fraction or
// an out-of-range value for an integer member (money 4294967303 would wrap to
// 7), or an out-of-range value for a float, does not fit. Converting those
// unchecked is undefined or silently wrong.
template <class T> void ReadValue(const JsonDoc& v, T& out, const char* member) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        const bool fits = v.is_number_unsigned()  ? std::in_range<T>(v.get<uint64_t>())
                          : v.is_number_integer() ? std::in_range<T>(v.get<int64_t>())
                                                  : false;
        if (!fits)
            throw std::out_of_range(std::string("member ") + member + " is not a whole number within range, but " +
                                    (v.is_number() ? "a number outside it" : v.type_name()));
        out = v.is_number_unsigned() ? static_cast<T>(v.get<uint64_t>()) : static_cast<T>(v.get<int64_t>());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number() || !(std::abs(v.get<double>()) <= double(std::numeric_limits<T>::max())))
            throw std::out_of_range(std::string("member ") + member + " is not a number within range");
        out = static_cast<T>(v.get<double>());
    } else if constexpr (requires { typename T::value_type; out.push_back(std::declval<typename T::value_type>()); } &&
                         !std::is_same_v<T, std::string>) {
        if (!v.is_array()) throw std::out_of_range(std::string("member ") + member + " is not a list");
        T items;
        for (const auto& item : v) {
            typename T::value_type one{};
            ReadValue(item, one, member);
            items.push_back(std::move(one));
        }
        out = std::move(items);
    } else {
        v.get_to(out);
    }
}

}  // namespace eng::json_detail

// Declares to_json / from_json for a record, members in the given order; a
// document missing a member, or with one of the wrong type, does not fit.
// Use it in the record's own namespace.
#define HALTE_JSON_MEMBER_TO(m) nlohmann_json_j[#m] = nlohmann_json_t.m;
#define HALTE_JSON_MEMBER_FROM(m) ::eng::json_detail::ReadValue(nlohmann_json_j.at(#m), nlohmann_json_t.m, #m);
#define HALTE_JSON_RECORD(Type, ...)                                                              \
    inline void to_json(::eng::JsonDoc& nlohmann_json_j, const Type& nlohmann_json_t) {           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(HALTE_JSON_MEMBER_TO, __VA_ARGS__))              \
    }                                                                                             \
    inline void from_json(const ::eng::JsonDoc& nlohmann_json_j, Type& nlohmann_json_t) {         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(HALTE_JSON_MEMBER_FROM, __VA_ARGS__))            \
    }
