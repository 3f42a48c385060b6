/*
 * Runs nlohmann's dump and parse in their non-throwing modes.
 */
#include "platform/web/Json.h"

namespace eng {

std::string Json::Write(const JsonDoc& doc) {
    return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool Json::Read(std::string_view text, JsonDoc& out, std::string_view what) {
    // With exceptions off, a syntax error yields a discarded value, and out keeps its old content.
    JsonDoc doc = JsonDoc::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        Log("json: " + std::string(what) + " is not valid JSON");
        return false;
    }
    out = std::move(doc);
    return true;
}

}  // namespace eng
