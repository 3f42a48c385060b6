/*
 * Owns one prepared statement and frees it when replaced or destroyed. A use binds the values,
 * calls Step, then calls Reset before the next round; a failed prepare is logged and leaves ok()
 * false.
 */
#include "platform/store/SqlStatement.h"

#include <sqlite3.h>

#include <string>

#include "platform/engine/Log.h"

namespace eng {

SqlStatement::SqlStatement(sqlite3* db, const char* sql) { Prepare(db, sql); }

void SqlStatement::Prepare(sqlite3* db, const char* sql) {
    // Comes before the null check, so preparing on a null db still drops the old statement.
    Finalize();
    if (!db) return;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
        Log(std::string("store: cannot prepare \"") + sql + "\": " + sqlite3_errmsg(db));
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

SqlStatement::~SqlStatement() { Finalize(); }

void SqlStatement::Finalize() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

void SqlStatement::BindText(int index, std::string_view text) {
    // A null pointer would bind NULL instead of the empty text.
    sqlite3_bind_text64(stmt_, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqlStatement::BindInt(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }

void SqlStatement::BindReal(int index, double value) { sqlite3_bind_double(stmt_, index, value); }

void SqlStatement::BindBlob(int index, const void* data, size_t size) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the bytes must stay
    // unchanged until Step is done.
    sqlite3_bind_blob64(stmt_, index, data, size, SQLITE_STATIC);
}

int SqlStatement::Step() { return sqlite3_step(stmt_); }

void SqlStatement::Reset() {
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps the bindings; clearing them drops the borrowed pointers, and a parameter
    // not bound again reads as NULL.
    sqlite3_clear_bindings(stmt_);
}

}  // namespace eng
