#include "platform/store/SaveStore.h"

#include <cstring>

#include "platform/store/StoreFile.h"

namespace eng {

namespace {

// Vectors and rotations are kept as little-endian float bits: exact, and the
// same file reads the same on every device.
template <size_t N> struct FloatBytes {
    unsigned char bytes[4 * N];
};

template <size_t N> FloatBytes<N> Pack(const float* values) {
    FloatBytes<N> out{};
    for (size_t i = 0; i < N; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &values[i], 4);
        for (size_t b = 0; b < 4; ++b) out.bytes[4 * i + b] = static_cast<unsigned char>(bits >> (8 * b));
    }
    return out;
}

template <size_t N> void Unpack(const FloatBytes<N>& in, float* values) {
    for (size_t i = 0; i < N; ++i) {
        uint32_t bits = 0;
        for (size_t b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(in.bytes[4 * i + b]) << (8 * b);
        std::memcpy(&values[i], &bits, 4);
    }
}

}  // namespace

SaveStore::SaveStore(sqlite3* db) : table_(db, "save", "save store") {}

SaveStore& SaveStore::Default() { return StoreFile::Default().save(); }

bool SaveStore::Exists(std::string_view key) { return table_.Has(key); }
bool SaveStore::Delete(std::string_view key) { return table_.Remove(key); }

bool SaveStore::Save(std::string_view key, bool value) { return table_.WriteInt(key, "bool", value ? 1 : 0); }
bool SaveStore::Save(std::string_view key, int32_t value) { return table_.WriteInt(key, "int", value); }
bool SaveStore::Save(std::string_view key, float value) { return table_.WriteReal(key, "float", value); }
bool SaveStore::Save(std::string_view key, std::string_view value) { return table_.WriteText(key, "string", value); }

bool SaveStore::Save(std::string_view key, const Vector3& value) {
    const float v[3] = {value.x, value.y, value.z};
    auto packed = Pack<3>(v);
    return table_.WriteBlob(key, "vector3", packed.bytes, sizeof(packed.bytes));
}

bool SaveStore::Save(std::string_view key, const Quaternion& value) {
    const float v[4] = {value.x, value.y, value.z, value.w};
    auto packed = Pack<4>(v);
    return table_.WriteBlob(key, "quaternion", packed.bytes, sizeof(packed.bytes));
}

bool SaveStore::LoadBool(std::string_view key, bool fallback) {
    int64_t v;
    return table_.ReadInt(key, "bool", v) ? v != 0 : fallback;
}

int32_t SaveStore::LoadInt(std::string_view key, int32_t fallback) {
    int64_t v;
    return table_.ReadInt(key, "int", v) ? static_cast<int32_t>(v) : fallback;
}

float SaveStore::LoadFloat(std::string_view key, float fallback) {
    double v;
    return table_.ReadReal(key, "float", v) ? static_cast<float>(v) : fallback;
}

std::string SaveStore::LoadString(std::string_view key, std::string_view fallback) {
    std::string v;
    return table_.ReadText(key, "string", v) ? v : std::string(fallback);
}

Vector3 SaveStore::LoadVector3(std::string_view key, const Vector3& fallback) {
    FloatBytes<3> packed;
    if (!table_.ReadBlob(key, "vector3", packed.bytes, sizeof(packed.bytes))) return fallback;
    float v[3];
    Unpack<3>(packed, v);
    return Vector3(v[0], v[1], v[2]);
}

Quaternion SaveStore::LoadQuaternion(std::string_view key, const Quaternion& fallback) {
    FloatBytes<4> packed;
    if (!table_.ReadBlob(key, "quaternion", packed.bytes, sizeof(packed.bytes))) return fallback;
    float v[4];
    Unpack<4>(packed, v);
    return Quaternion(v[3], v[0], v[1], v[2]);
}

}  // namespace eng
