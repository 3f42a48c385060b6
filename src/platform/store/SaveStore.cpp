/*
 * Turns the game's values into typed rows of one TypedTable and back. Each Save overload picks a
 * type name and a storage form, and the matching Load must ask for the same name and, for vectors
 * and quaternions, the same count and order of floats. When the table's read returns false, the
 * Load returns the caller's fallback.
 */
#include "platform/store/SaveStore.h"

#include "platform/store/StoreFile.h"

namespace eng {

namespace {

constexpr size_t kVectorFloats = 3;
constexpr size_t kQuaternionFloats = 4;

}  // namespace

SaveStore::SaveStore(sqlite3* db) : table_(db, "save", "save store") {}

SaveStore& SaveStore::Default() { return StoreFile::Default().save(); }

bool SaveStore::Exists(std::string_view key) { return table_.Has(key); }
bool SaveStore::Delete(std::string_view key) { return table_.Remove(key); }

// A bool is stored as the integer 1 or 0 but under its own type name, so LoadInt on this key gives
// the fallback, not 1.
bool SaveStore::Save(std::string_view key, bool value) { return table_.WriteInt(key, "bool", value ? 1 : 0); }
bool SaveStore::Save(std::string_view key, int32_t value) { return table_.WriteInt(key, "int", value); }
bool SaveStore::Save(std::string_view key, float value) { return table_.WriteFloat(key, "float", value); }
bool SaveStore::Save(std::string_view key, std::string_view value) { return table_.WriteText(key, "string", value); }

bool SaveStore::Save(std::string_view key, const Vector3& value) {
    const float v[kVectorFloats] = {value.x, value.y, value.z};
    return table_.WriteFloats(key, "vector3", v, kVectorFloats);
}

bool SaveStore::Save(std::string_view key, const Quaternion& value) {
    const float v[kQuaternionFloats] = {value.x, value.y, value.z, value.w};
    return table_.WriteFloats(key, "quaternion", v, kQuaternionFloats);
}

bool SaveStore::LoadBool(std::string_view key, bool fallback) {
    int64_t v;
    // Any integer but 0 reads as true.
    return table_.ReadInt(key, "bool", v) ? v != 0 : fallback;
}

int32_t SaveStore::LoadInt(std::string_view key, int32_t fallback) {
    int32_t v;
    return table_.ReadInt32(key, "int", v) ? v : fallback;
}

float SaveStore::LoadFloat(std::string_view key, float fallback) {
    float v;
    return table_.ReadFloat(key, "float", v) ? v : fallback;
}

std::string SaveStore::LoadString(std::string_view key, std::string_view fallback) {
    std::string v;
    return table_.ReadText(key, "string", v) ? v : std::string(fallback);
}

Vector3 SaveStore::LoadVector3(std::string_view key, const Vector3& fallback) {
    float v[kVectorFloats];
    if (!table_.ReadFloats(key, "vector3", v, kVectorFloats)) return fallback;
    return Vector3(v[0], v[1], v[2]);
}

Quaternion SaveStore::LoadQuaternion(std::string_view key, const Quaternion& fallback) {
    float v[kQuaternionFloats];
    if (!table_.ReadFloats(key, "quaternion", v, kQuaternionFloats)) return fallback;
    // The row holds x, y, z, w but the constructor takes w first. Quaternion(1, 0, 0, 0) is saved
    // as 0, 0, 0, 1, so v[3] = 1 must come back as the first argument.
    return Quaternion(v[3], v[0], v[1], v[2]);
}

}  // namespace eng
