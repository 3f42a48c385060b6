/*
 * Gives each setting its type: the getters and setters pass a fixed type name along with the key
 * to one TypedTable, which does the reading and writing. A getter must use the same name as its
 * setter, or it finds nothing and returns the caller's fallback.
 */
#include "platform/store/Prefs.h"

#include "platform/store/StoreFile.h"

namespace eng {

Prefs::Prefs(sqlite3* db) : table_(db, "prefs", "prefs") {}

Prefs& Prefs::Default() { return StoreFile::Default().prefs(); }

bool Prefs::HasKey(std::string_view key) { return table_.Has(key); }
bool Prefs::DeleteKey(std::string_view key) { return table_.Remove(key); }

int32_t Prefs::GetInt(std::string_view key, int32_t fallback) {
    int32_t v;
    return table_.ReadInt32(key, "int", v) ? v : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) {
    float v;
    return table_.ReadFloat(key, "float", v) ? v : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    std::string v;
    // The fallback is copied into a string of its own, so the result does not depend on the
    // caller's view.
    return table_.ReadText(key, "string", v) ? v : std::string(fallback);
}

bool Prefs::SetInt(std::string_view key, int32_t value) { return table_.WriteInt(key, "int", value); }
bool Prefs::SetFloat(std::string_view key, float value) { return table_.WriteFloat(key, "float", value); }
bool Prefs::SetString(std::string_view key, std::string_view value) { return table_.WriteText(key, "string", value); }

}  // namespace eng
