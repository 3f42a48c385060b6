/*
 * Keeps a typed key-value table in a map and writes changes through to SQLite. Loading runs
 * ScanTable, Replace and Attach in that order; Attach decides whether writes are accepted and
 * prepares their two statements. A write checks access, skips a value already held, runs its
 * statement through WithRecovery and touches the map only on SQLITE_DONE, so a failed write leaves
 * reads as they were. A typed read goes through Find, which matches the type name, then checks the
 * stored kind before it converts.
 */
#include "platform/store/TypedTable.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/engine/Log.h"

namespace eng {

namespace {

constexpr size_t kFloatBytes = 4;

// Puts the table name in for each '@', because SQL cannot bind a name as a parameter. The name
// goes in unquoted, so it must be a plain identifier, and patterns must number their parameters
// (?1) rather than use SQLite's @name form.
std::string Sql(const char* pattern, const char* table) {
    std::string out;
    for (const char* p = pattern; *p; ++p) {
        if (*p == '@') out += table;
        else out += *p;
    }
    return out;
}

// Chosen by the first letter alone: "int" gives "an int", "float" gives "a float".
std::string WithArticle(std::string_view type) {
    const bool vowel = !type.empty() && std::string_view("aeiou").find(type[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(type);
}

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Resets on every way out, so no statement keeps a transaction open.
struct ResetOnExit {
    SqlStatement& s;
    ~ResetOnExit() { s.Reset(); }
};

void BindValue(SqlStatement& s, int index, const StoredValue& value) {
    switch (value.kind) {
        case StoredKind::Integer: s.BindInt(index, value.integer); break;
        case StoredKind::Real: s.BindReal(index, value.real); break;
        case StoredKind::Text: s.BindText(index, value.bytes); break;
        case StoredKind::Blob: s.BindBlob(index, value.bytes.data(), value.bytes.size()); break;
        case StoredKind::Null: break;
    }
}

}  // namespace

// Access stays Closed until Attach, so writes are refused. Both pointers are kept without copying
// the text, so the strings must outlive the table.
TypedTable::TypedTable(const char* table, const char* what) : table_(table), what_(what) {}

// A null `db` gives an empty table with Closed access, since ScanTable returns no rows for it.
TypedTable::TypedTable(sqlite3* db, const char* table, const char* what) : TypedTable(table, what) {
    Replace(ScanTable(db, table).rows);
    Attach(db, db ? Access::ReadWrite : Access::Closed);
}

// Changes only where writes go; the held rows stay. A statement that failed to prepare is not
// reported here but at the first write that needs it, as SQLITE_MISUSE.
void TypedTable::Attach(sqlite3* db, Access access) {
    db_ = db;
    access_ = (access == Access::ReadWrite && !db) ? Access::Closed : access;
    if (access_ == Access::ReadWrite) {
        // ON CONFLICT(key) needs a unique constraint on key, or the statement does not prepare. An
        // update keeps the row's rowid, where a replace would delete the row and insert a new one.
        upsert_.Prepare(db, Sql("INSERT INTO @(key, type, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                table_)
                                .c_str());
        remove_.Prepare(db, Sql("DELETE FROM @ WHERE key = ?1", table_).c_str());
    } else {
        // sqlite3_close refuses to close a connection that still has unfinalized statements.
        upsert_.Finalize();
        remove_.Finalize();
    }
}

void TypedTable::Replace(std::vector<ScannedRow> rows) {
    rows_.clear();
    rows_.reserve(rows.size());
    // The last row of a repeated key wins, as in the scan.
    for (auto& r : rows) rows_.insert_or_assign(std::move(r.key), std::move(r.row));
}

// Prepares its own statement because `db` need not be the attached connection. The first failure
// ends the copy with the earlier rows already inserted, so the caller's transaction has to be
// rolled back to undo them.
int TypedTable::CopyInto(sqlite3* db) const {
    SqlStatement insert(db, Sql("INSERT OR REPLACE INTO @(key, type, value) VALUES(?1, ?2, ?3)", table_).c_str());
    if (!insert.ok()) return SQLITE_ERROR;
    for (const auto& [key, row] : rows_) {
        // Lives for one pass of the loop, so the statement is reset before the next row is bound.
        ResetOnExit reset{insert};
        insert.BindText(1, key);
        insert.BindText(2, row.type);
        BindValue(insert, 3, row.value());
        const int rc = insert.Step();
        if (rc != SQLITE_DONE) return rc;
    }
    return SQLITE_OK;
}

void TypedTable::Fail(std::string_view doing, std::string_view key, const std::string& message) const {
    Log(std::string(what_) + ": cannot " + std::string(doing) + " " + Quoted(key) + ": " + message);
}

// Returns false in both cases, so a write can return its result directly.
bool TypedTable::Refuse(std::string_view doing, std::string_view key) const {
    // A read-only store said once, when it opened, that progress cannot be saved.
    if (access_ == Access::ReadOnly) return false;
    Fail(doing, key, "the store file is not open");
    return false;
}

// `step` may run twice, so it must bind everything afresh and look up its statement when called:
// the handler attaches the table again, which prepares new ones. A second damage error is
// returned, not recovered from.
template <class Step> int TypedTable::WithRecovery(Step step) {
    int rc = step();
    if (IsDamage(rc) && onDamage_) {
        // Copied before the handler runs, since the handler may close the connection that owns the
        // text.
        const std::string problem = sqlite3_errmsg(db_);
        // Access is read again because the handler may have attached the table as something other
        // than ReadWrite; the write then fails as read-only. If the handler returns false, the
        // first error stands.
        if (onDamage_(problem)) rc = access_ == Access::ReadWrite ? step() : SQLITE_READONLY;
    }
    return rc;
}

bool TypedTable::Has(std::string_view key) const { return rows_.find(key) != rows_.end(); }

int TypedTable::StepRemove(std::string_view key) {
    if (!remove_.ok()) return SQLITE_MISUSE;
    ResetOnExit reset{remove_};
    remove_.BindText(1, key);
    // The code is taken before ResetOnExit resets the statement.
    return remove_.Step();
}

bool TypedTable::Remove(std::string_view key) {
    if (access_ != Access::ReadWrite) return Refuse("delete", key);
    auto it = rows_.find(key);
    // Deleting a key that is not held counts as success and does not touch the file.
    if (it == rows_.end()) return true;
    const int rc = WithRecovery([&] { return StepRemove(key); });
    if (rc != SQLITE_DONE) {
        Fail("delete", key, sqlite3_errstr(rc));
        return false;
    }
    // A recovery in between copies the rows without changing the map, so `it` still holds.
    rows_.erase(it);
    return true;
}

int TypedTable::StepUpsert(std::string_view key, std::string_view type, const StoredValue& value) {
    if (!upsert_.ok()) return SQLITE_MISUSE;
    ResetOnExit reset{upsert_};
    upsert_.BindText(1, key);
    upsert_.BindText(2, type);
    BindValue(upsert_, 3, value);
    return upsert_.Step();
}

bool TypedTable::Write(std::string_view key, std::string_view type, const StoredValue& value) {
    if (access_ != Access::ReadWrite) return Refuse("save", key);
    auto it = rows_.find(key);
    if (it != rows_.end() && it->second.Holds(type, value)) return true;
    const int rc = WithRecovery([&] { return StepUpsert(key, type, value); });
    if (rc != SQLITE_DONE) {
        Fail("save", key, sqlite3_errstr(rc));
        return false;
    }
    it = rows_.find(key);
    if (it == rows_.end()) it = rows_.emplace(std::string(key), StoredRow{}).first;
    it->second.Assign(type, value);
    return true;
}

bool TypedTable::WriteInt(std::string_view key, std::string_view type, int64_t value) {
    return Write(key, type, {StoredKind::Integer, value, 0.0, {}});
}

bool TypedTable::WriteFloat(std::string_view key, std::string_view type, float value) {
    // SQLite stores a NaN as NULL, which would replace the key's good value with none.
    if (!std::isfinite(value)) {
        Log(std::string(what_) + ": will not save " + Number(value) + " as " + Quoted(key) +
            ": not a finite number; the key keeps its value");
        return false;
    }
    // Every finite float widens to a double exactly, so ReadFloat's narrowing returns the same
    // number.
    return Write(key, type, {StoredKind::Real, 0, static_cast<double>(value), {}});
}

bool TypedTable::WriteText(std::string_view key, std::string_view type, std::string_view value) {
    return Write(key, type, {StoredKind::Text, 0, 0.0, value});
}

// Every float is checked before Write is called, so one bad element leaves the whole stored value
// alone. More than four floats would overrun `bytes` and are refused without a log line.
bool TypedTable::WriteFloats(std::string_view key, std::string_view type, const float* values, size_t count) {
    constexpr size_t kMostFloats = 4;
    unsigned char bytes[kFloatBytes * kMostFloats];
    if (count > kMostFloats) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) {
            Log(std::string(what_) + ": will not save " + WithArticle(type) + " with " + Number(values[i]) +
                " as " + Quoted(key) + ": not a finite number; the key keeps its value");
            return false;
        }
        uint32_t bits;
        std::memcpy(&bits, &values[i], kFloatBytes);
        // Shifting, rather than copying memory, fixes the byte order on any processor: 1.0f has
        // the bits 0x3f800000 and is stored as 00 00 80 3f.
        for (size_t b = 0; b < kFloatBytes; ++b) bytes[kFloatBytes * i + b] = static_cast<unsigned char>(bits >> (8 * b));
    }
    return Write(key, type,
                 {StoredKind::Blob, 0, 0.0,
                  std::string_view(reinterpret_cast<const char*>(bytes), kFloatBytes * count)});
}

// The row is returned writable because ReportOnce marks it. The pointer holds until the row is
// removed or Replace runs. A type mismatch is logged on each read, not once.
StoredRow* TypedTable::Find(std::string_view key, std::string_view type) {
    auto it = rows_.find(key);
    if (it == rows_.end()) return nullptr;
    if (it->second.type != type) {
        Log(std::string(what_) + ": " + Quoted(key) + " holds " + WithArticle(it->second.type) + ", not " +
            WithArticle(type) + "; using the default");
        return nullptr;
    }
    return &it->second;
}

// For a row whose type name matches but whose stored kind or size does not.
bool TypedTable::Unreadable(std::string_view key, std::string_view type) const {
    Log(std::string(what_) + ": " + Quoted(key) + " holds an unreadable " + std::string(type) + "; using the default");
    return false;
}

// The mark sits on the row, so the different complaints about one key share it, and a value read
// every frame cannot flood the log.
void TypedTable::ReportOnce(StoredRow& row, const std::string& line) const {
    if (row.reported) return;
    row.reported = true;
    Log(std::string(what_) + ": " + line);
}

bool TypedTable::ReadInt(std::string_view key, std::string_view type, int64_t& out) {
    StoredRow* row = Find(key, type);
    if (!row) return false;
    if (row->kind != StoredKind::Integer) return Unreadable(key, type);
    out = row->integer;
    return true;
}

bool TypedTable::ReadInt32(std::string_view key, std::string_view type, int32_t& out) {
    StoredRow* row = Find(key, type);
    if (!row) return false;
    if (row->kind != StoredKind::Integer) return Unreadable(key, type);
    constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();
    // Compared in 64 bits, before narrowing could lose the excess: 3000000000 reads as 2147483647
    // and returns true. The held row keeps its full value, so ReadInt still gives 3000000000.
    if (row->integer < kLowest || row->integer > kHighest) {
        out = static_cast<int32_t>(row->integer < kLowest ? kLowest : kHighest);
        ReportOnce(*row, Quoted(key) + " holds " + std::to_string(row->integer) + ", beyond the range of " +
                             WithArticle(type) + "; reading " + std::to_string(out));
        return true;
    }
    out = static_cast<int32_t>(row->integer);
    return true;
}

bool TypedTable::ReadFloat(std::string_view key, std::string_view type, float& out) {
    StoredRow* row = Find(key, type);
    if (!row) return false;
    if (row->kind == StoredKind::Null) {
        ReportOnce(*row, Quoted(key) + " holds no number; using the default");
        return false;
    }
    // An Integer row is not converted: a stored integer 1 is unreadable here, not 1.0.
    if (row->kind != StoredKind::Real) return Unreadable(key, type);
    // The range is tested before the cast, because converting a double beyond float range is
    // undefined. 1e39 is finite as a double but is refused here.
    if (!std::isfinite(row->real) || std::fabs(row->real) > std::numeric_limits<float>::max()) {
        ReportOnce(*row, Quoted(key) + " holds " + Number(row->real) + ", not a finite " + std::string(type) +
                             "; using the default");
        return false;
    }
    out = static_cast<float>(row->real);
    return true;
}

bool TypedTable::ReadText(std::string_view key, std::string_view type, std::string& out) {
    StoredRow* row = Find(key, type);
    if (!row) return false;
    if (row->kind != StoredKind::Text) return Unreadable(key, type);
    out = row->bytes;
    return true;
}

bool TypedTable::ReadFloats(std::string_view key, std::string_view type, float* values, size_t count) {
    StoredRow* row = Find(key, type);
    if (!row) return false;
    // The length must match exactly: three floats need 12 bytes, so a 16-byte blob is refused
    // rather than read in part.
    if (row->kind != StoredKind::Blob || row->bytes.size() != kFloatBytes * count) return Unreadable(key, type);
    for (size_t i = 0; i < count; ++i) {
        uint32_t bits = 0;
        // Rebuilds the bits lowest byte first, the reverse of WriteFloats. The cast to unsigned
        // char matters where char is signed: a byte of 0x80 would otherwise widen to a negative
        // number and set all the higher bits.
        for (size_t b = 0; b < kFloatBytes; ++b)
            bits |= static_cast<uint32_t>(static_cast<unsigned char>(row->bytes[kFloatBytes * i + b])) << (8 * b);
        std::memcpy(&values[i], &bits, kFloatBytes);
        if (!std::isfinite(values[i])) {
            ReportOnce(*row, Quoted(key) + " holds " + WithArticle(type) + " with " + Number(values[i]) +
                                 ", not a finite number; using the default");
            return false;
        }
    }
    return true;
}

}  // namespace eng
