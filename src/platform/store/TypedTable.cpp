#include "platform/store/TypedTable.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/engine/Log.h"

namespace eng {

namespace {

std::string Sql(const char* pattern, const char* table) {
    std::string out;
    for (const char* p = pattern; *p; ++p) {
        if (*p == '@') out += table;
        else out += *p;
    }
    return out;
}

std::string WithArticle(std::string_view type) {
    const bool vowel = !type.empty() && std::string_view("aeiou").find(type[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(type);
}

// Resets on every way out, so no lookup keeps a read transaction open.
struct ResetOnExit {
    SqlStatement& s;
    ~ResetOnExit() { s.Reset(); }
};

}  // namespace

TypedTable::TypedTable(sqlite3* db, const char* table, const char* what)
    : db_(db),
      what_(what),
      upsert_(db, Sql("INSERT INTO @(key, type, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                      table).c_str()),
      select_(db, Sql("SELECT type, value FROM @ WHERE key = ?1", table).c_str()),
      exists_(db, Sql("SELECT 1 FROM @ WHERE key = ?1", table).c_str()),
      remove_(db, Sql("DELETE FROM @ WHERE key = ?1", table).c_str()) {}

void TypedTable::Fail(std::string_view doing, std::string_view key, int code) {
    std::string line = std::string(what_) + ": cannot " + std::string(doing) + " \"" + std::string(key) + "\"";
    if (db_) {
        line += ": ";
        line += sqlite3_errstr(code);
    } else {
        line += ": the store file is not open";
    }
    Log(line);
}

bool TypedTable::Has(std::string_view key) {
    if (!exists_.ok()) return false;
    ResetOnExit reset{exists_};
    exists_.BindText(1, key);
    int rc = exists_.Step();
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail("look up", key, rc);
    return false;
}

bool TypedTable::Remove(std::string_view key) {
    if (!remove_.ok()) {
        Fail("delete", key, SQLITE_MISUSE);
        return false;
    }
    ResetOnExit reset{remove_};
    remove_.BindText(1, key);
    int rc = remove_.Step();
    if (rc == SQLITE_DONE) return true;
    Fail("delete", key, rc);
    return false;
}

bool TypedTable::BeginWrite(std::string_view key, std::string_view type) {
    if (!upsert_.ok()) {
        Fail("save", key, SQLITE_MISUSE);
        return false;
    }
    upsert_.BindText(1, key);
    upsert_.BindText(2, type);
    return true;
}

bool TypedTable::FinishWrite(std::string_view key) {
    ResetOnExit reset{upsert_};
    int rc = upsert_.Step();
    if (rc == SQLITE_DONE) return true;
    Fail("save", key, rc);
    return false;
}

bool TypedTable::WriteInt(std::string_view key, std::string_view type, int64_t value) {
    if (!BeginWrite(key, type)) return false;
    upsert_.BindInt(3, value);
    return FinishWrite(key);
}

bool TypedTable::WriteReal(std::string_view key, std::string_view type, double value) {
    if (!BeginWrite(key, type)) return false;
    upsert_.BindReal(3, value);
    return FinishWrite(key);
}

bool TypedTable::WriteText(std::string_view key, std::string_view type, std::string_view value) {
    if (!BeginWrite(key, type)) return false;
    upsert_.BindText(3, value);
    return FinishWrite(key);
}

bool TypedTable::WriteBlob(std::string_view key, std::string_view type, const void* data, size_t size) {
    if (!BeginWrite(key, type)) return false;
    upsert_.BindBlob(3, data, size);
    return FinishWrite(key);
}

bool TypedTable::Find(std::string_view key, std::string_view type) {
    if (!select_.ok()) return false;
    select_.BindText(1, key);
    int rc = select_.Step();
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        Fail("load", key, rc);
        return false;
    }
    const auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(select_.get(), 0));
    int storedSize = sqlite3_column_bytes(select_.get(), 0);
    std::string_view storedType(stored ? stored : "", static_cast<size_t>(storedSize));
    if (storedType != type) {
        Log(std::string(what_) + ": \"" + std::string(key) + "\" holds " + WithArticle(storedType) + ", not " +
            WithArticle(type) + "; using the default");
        return false;
    }
    return true;
}

namespace {

bool Damaged(const char* what, std::string_view key, std::string_view type) {
    Log(std::string(what) + ": \"" + std::string(key) + "\" holds an unreadable " + std::string(type) +
        "; using the default");
    return false;
}

}  // namespace

bool TypedTable::ReadInt(std::string_view key, std::string_view type, int64_t& out) {
    ResetOnExit reset{select_};
    if (!Find(key, type)) return false;
    if (sqlite3_column_type(select_.get(), 1) != SQLITE_INTEGER) return Damaged(what_, key, type);
    out = sqlite3_column_int64(select_.get(), 1);
    return true;
}

bool TypedTable::ReadReal(std::string_view key, std::string_view type, double& out) {
    ResetOnExit reset{select_};
    if (!Find(key, type)) return false;
    switch (sqlite3_column_type(select_.get(), 1)) {
        case SQLITE_FLOAT: out = sqlite3_column_double(select_.get(), 1); return true;
        case SQLITE_NULL: out = std::numeric_limits<double>::quiet_NaN(); return true;
        default: return Damaged(what_, key, type);
    }
}

bool TypedTable::ReadText(std::string_view key, std::string_view type, std::string& out) {
    ResetOnExit reset{select_};
    if (!Find(key, type)) return false;
    if (sqlite3_column_type(select_.get(), 1) != SQLITE_TEXT) return Damaged(what_, key, type);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_.get(), 1));
    out.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select_.get(), 1)));
    return true;
}

bool TypedTable::ReadBlob(std::string_view key, std::string_view type, void* data, size_t size) {
    ResetOnExit reset{select_};
    if (!Find(key, type)) return false;
    if (sqlite3_column_type(select_.get(), 1) != SQLITE_BLOB ||
        static_cast<size_t>(sqlite3_column_bytes(select_.get(), 1)) != size)
        return Damaged(what_, key, type);
    std::memcpy(data, sqlite3_column_blob(select_.get(), 1), size);
    return true;
}

}  // namespace eng
