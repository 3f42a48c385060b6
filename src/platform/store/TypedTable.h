#pragma once
// A table of one SQLite file mapping a text key to one value and the name of
// its type. A read names the type it wants: a row of another type is not
// read (the caller keeps its default) and the mismatch is logged.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/SqlStatement.h"

namespace eng {

class TypedTable {
public:
    // `what` starts the log lines ("save store", "prefs").
    TypedTable(sqlite3* db, const char* table, const char* what);

    bool Has(std::string_view key);
    bool Remove(std::string_view key);

    // Each write is one statement, so one transaction that has committed when it returns.
    bool WriteInt(std::string_view key, std::string_view type, int64_t value);
    bool WriteReal(std::string_view key, std::string_view type, double value);
    bool WriteText(std::string_view key, std::string_view type, std::string_view value);
    bool WriteBlob(std::string_view key, std::string_view type, const void* data, size_t size);

    bool ReadInt(std::string_view key, std::string_view type, int64_t& out);
    // NaN is kept by SQLite as NULL, so a NULL real reads back as NaN.
    bool ReadReal(std::string_view key, std::string_view type, double& out);
    bool ReadText(std::string_view key, std::string_view type, std::string& out);
    // The stored blob must be exactly `size` bytes.
    bool ReadBlob(std::string_view key, std::string_view type, void* data, size_t size);

private:
    bool BeginWrite(std::string_view key, std::string_view type);
    bool FinishWrite(std::string_view key);
    // Steps the lookup onto the key's row when it holds `type`; the caller resets it.
    bool Find(std::string_view key, std::string_view type);
    void Fail(std::string_view doing, std::string_view key, int code);

    sqlite3* db_;
    const char* what_;
    SqlStatement upsert_, select_, exists_, remove_;
};

}  // namespace eng
