#pragma once
// The progress store: everything the player owns, one typed value per key.
// A save has committed when it returns true. A load asks for a type: a key
// saved with another type gives the caller's default (and a log line), never
// its bytes read as something else.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/store/TypedTable.h"

namespace eng {

class SaveStore {
public:
    explicit SaveStore(sqlite3* db);

    // The process-wide store in the data folder (see StoreFile::Default).
    static SaveStore& Default();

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
