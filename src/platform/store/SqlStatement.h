#pragma once
// One prepared SQLite statement, kept for the life of its connection. Values
// are only ever bound to parameters, so no text can change what it does.
#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqlStatement {
public:
    SqlStatement() = default;
    SqlStatement(sqlite3* db, const char* sql);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Finalizes the statement held and prepares `sql` on `db` (none for a null db).
    void Prepare(sqlite3* db, const char* sql);
    void Finalize();

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

    // Binders take 1-based parameter indexes; the bound text must outlive Step.
    void BindText(int index, std::string_view text);
    void BindInt(int index, int64_t value);
    void BindReal(int index, double value);
    void BindBlob(int index, const void* data, size_t size);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    // Ends the statement's use: a reset statement holds no read lock.
    void Reset();

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace eng
