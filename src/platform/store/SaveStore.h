#pragma once
// The progress store: everything the player owns, one typed value per key.
// A save has committed when it returns true. A load asks for a type: a key
// saved with another type gives the caller's default (and a log line), never
// its bytes read as something else. Loads come from memory (the whole store
// is read when the file opens); an int beyond 32 bits reads as the nearest
// int32 limit, and a float or vector that is not finite reads as the default,
// each logged once per key. Saving NaN or infinity is refused.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/store/TypedTable.h"

namespace eng {

class SaveStore {
public:
    // Holds every row of the "save" table of `db` and writes through to it (null: a closed store).
    explicit SaveStore(sqlite3* db);

    // The process-wide store in the data folder (see StoreFile::Default).
    static SaveStore& Default();

    // True when saves cannot be written this run (a read-only or missing file):
    // loads still give what the file holds; the game may tell the player.
    bool readOnly() const { return table_.access() != TypedTable::Access::ReadWrite; }

    bool Exists(std::string_view key);
    bool Delete(std::string_view key);

    bool Save(std::string_view key, bool value);
    bool Save(std::string_view key, int32_t value);
    bool Save(std::string_view key, float value);
    bool Save(std::string_view key, std::string_view value);
    bool Save(std::string_view key, const char* value) { return Save(key, std::string_view(value)); }
    bool Save(std::string_view key, const std::string& value) { return Save(key, std::string_view(value)); }
    bool Save(std::string_view key, const Vector3& value);
    bool Save(std::string_view key, const Quaternion& value);

    bool LoadBool(std::string_view key, bool fallback = false);
    int32_t LoadInt(std::string_view key, int32_t fallback = 0);
    float LoadFloat(std::string_view key, float fallback = 0.0f);
    std::string LoadString(std::string_view key, std::string_view fallback = {});
    Vector3 LoadVector3(std::string_view key, const Vector3& fallback = Vector3(0.0f));
    Quaternion LoadQuaternion(std::string_view key, const Quaternion& fallback = Quaternion(1.0f, 0.0f, 0.0f, 0.0f));

    template <class T> T Load(std::string_view key, const T& fallback);

private:
    friend class StoreFile;
    TypedTable table_;
};

template <class T> T SaveStore::Load(std::string_view key, const T& fallback) {
    if constexpr (std::is_same_v<T, bool>) return LoadBool(key, fallback);
    else if constexpr (std::is_same_v<T, int32_t>) return LoadInt(key, fallback);
    else if constexpr (std::is_same_v<T, float>) return LoadFloat(key, fallback);
    else if constexpr (std::is_same_v<T, std::string>) return LoadString(key, fallback);
    else if constexpr (std::is_same_v<T, Vector3>) return LoadVector3(key, fallback);
    else if constexpr (std::is_same_v<T, Quaternion>) return LoadQuaternion(key, fallback);
    else static_assert(sizeof(T) == 0, "the store holds bool, int32_t, float, string, Vector3 and Quaternion");
}

}  // namespace eng
