#pragma once
// One row of a store table as the game holds it in memory: the name of its
// type and the value exactly as SQLite keeps it (storage class and bytes), so
// writing it back gives the same row.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace eng {

enum class StoredKind { Null, Integer, Real, Text, Blob };

// A value about to be written; its text or bytes are borrowed.
struct StoredValue {
    StoredKind kind = StoredKind::Null;
    int64_t integer = 0;
    double real = 0.0;
    std::string_view bytes;
};

struct StoredRow {
    std::string type;
    StoredKind kind = StoredKind::Null;
    int64_t integer = 0;
    double real = 0.0;
    std::string bytes;  // text or blob
    // A mended read of this row has been logged; cleared when the row is written.
    bool reported = false;

    bool Holds(std::string_view otherType, const StoredValue& v) const {
        if (type != otherType || kind != v.kind) return false;
        switch (kind) {
            case StoredKind::Null: return true;
            case StoredKind::Integer: return integer == v.integer;
            case StoredKind::Real: return std::memcmp(&real, &v.real, sizeof real) == 0;
            case StoredKind::Text:
            case StoredKind::Blob: return bytes == v.bytes;
        }
        return false;
    }

    void Assign(std::string_view newType, const StoredValue& v) {
        type.assign(newType);
        kind = v.kind;
        integer = v.integer;
        real = v.real;
        bytes.assign(v.bytes);
        reported = false;
    }

    StoredValue value() const { return {kind, integer, real, bytes}; }
};

}  // namespace eng
