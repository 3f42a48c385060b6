#pragma once
// The small settings store (start city, language, fine and toll amounts...):
// int, float and string values with defaults, in its own table of the store
// file. Same rules as the progress store: typed, written at once, read from
// memory, numbers mended on the way out.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/TypedTable.h"

namespace eng {

class Prefs {
public:
    // Holds every row of the "prefs" table of `db` and writes through to it (null: closed).
    explicit Prefs(sqlite3* db);

    // The process-wide settings in the data folder (see StoreFile::Default).
    static Prefs& Default();

    // True when settings cannot be written this run (see SaveStore::readOnly).
    bool readOnly() const { return table_.access() != TypedTable::Access::ReadWrite; }

    bool HasKey(std::string_view key);
    bool DeleteKey(std::string_view key);

    int32_t GetInt(std::string_view key, int32_t fallback = 0);
    float GetFloat(std::string_view key, float fallback = 0.0f);
    std::string GetString(std::string_view key, std::string_view fallback = {});

    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

private:
    friend class StoreFile;
    TypedTable table_;
};

}  // namespace eng
