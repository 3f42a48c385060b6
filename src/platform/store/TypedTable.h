#pragma once
// A table of one SQLite file mapping a text key to one value and the name of
// its type. Every row is held in memory, so a read is a lookup (tens of
// nanoseconds) and never touches the file; every write goes to SQLite first
// and reaches memory only once it has committed. Rows changed in the file by
// another program while the game runs are therefore not seen until the store
// is opened again.
//
// A read names the type it wants: a row of another type is not read (the
// caller keeps its default) and the mismatch is logged. Numbers are read
// mended, never raw: an int beyond 32 bits reads as the nearest int32 limit,
// and a float that is NULL, NaN or infinite reads as the caller's default,
// each with one log line per key.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/store/SqlStatement.h"
#include "platform/store/StoredRow.h"
#include "platform/store/TableScan.h"

namespace eng {

class TypedTable {
public:
    enum class Access { Closed, ReadOnly, ReadWrite };
    // Called when a write finds the file damaged, with SQLite's message. Returns
    // true when the store now writes to a fresh file (this table attached to it
    // again), so the write is tried once more.
    using DamageHandler = std::function<bool(const std::string& problem)>;

    // `table` names the SQL table; `what` starts the log lines ("save store", "prefs").
    TypedTable(const char* table, const char* what);
    // Loads every readable row of `table` from `db` and writes through to it.
    TypedTable(sqlite3* db, const char* table, const char* what);

    const char* table() const { return table_; }
    Access access() const { return access_; }
    size_t size() const { return rows_.size(); }

    // Writes go to `db` from now on (ReadWrite needs a `db`); ReadOnly and Closed
    // refuse them, Closed with a log line each.
    void Attach(sqlite3* db, Access access);
    // The rows the game holds from now on (a load or a salvage).
    void Replace(std::vector<ScannedRow> rows);
    // Writes every held row into `db`, inside the caller's transaction. SQLite's result code.
    int CopyInto(sqlite3* db) const;
    void OnDamage(DamageHandler handler) { onDamage_ = std::move(handler); }

    bool Has(std::string_view key) const;
    bool Remove(std::string_view key);

    // Each write is one statement, so one transaction that has committed when it
    // returns true. Saving the value a key already holds writes nothing.
    bool WriteInt(std::string_view key, std::string_view type, int64_t value);
    // A NaN or infinite value is refused with a log line; the key keeps its value.
    bool WriteFloat(std::string_view key, std::string_view type, float value);
    bool WriteText(std::string_view key, std::string_view type, std::string_view value);
    // Floats kept as little-endian bits: exact, and the same file reads the same on
    // every device. Refused like WriteFloat when any of them is not finite.
    bool WriteFloats(std::string_view key, std::string_view type, const float* values, size_t count);

    bool ReadInt(std::string_view key, std::string_view type, int64_t& out);
    // Beyond the int32 range: the nearest limit, logged once.
    bool ReadInt32(std::string_view key, std::string_view type, int32_t& out);
    // Not a finite float (NULL, NaN, infinite, beyond float range): false, logged once.
    bool ReadFloat(std::string_view key, std::string_view type, float& out);
    bool ReadText(std::string_view key, std::string_view type, std::string& out);
    // The stored blob must be exactly `count` floats, all finite.
    bool ReadFloats(std::string_view key, std::string_view type, float* values, size_t count);

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Rows = std::unordered_map<std::string, StoredRow, KeyHash, std::equal_to<>>;

    bool Write(std::string_view key, std::string_view type, const StoredValue& value);
    int StepUpsert(std::string_view key, std::string_view type, const StoredValue& value);
    int StepRemove(std::string_view key);
    // Runs `step`; when it finds the file damaged, lets the handler replace the file and runs it once more.
    template <class Step> int WithRecovery(Step step);
    // The key's row when it holds `type`; else null (a mismatch is logged).
    StoredRow* Find(std::string_view key, std::string_view type);
    bool Refuse(std::string_view doing, std::string_view key) const;
    void Fail(std::string_view doing, std::string_view key, const std::string& message) const;
    bool Unreadable(std::string_view key, std::string_view type) const;
    // One log line per key until the key is written again.
    void ReportOnce(StoredRow& row, const std::string& line) const;

    const char* table_;
    const char* what_;
    sqlite3* db_ = nullptr;
    Access access_ = Access::Closed;
    Rows rows_;
    DamageHandler onDamage_;
    SqlStatement upsert_, remove_;
};

}  // namespace eng
