/*
 * Walks one table in rowid order with a single prepared query that can start at any rowid. Run
 * alternates two steps until the query reports its end: ReadFrom keeps rows until an error stops
 * it, then SkipDamage probes with Works for a later start. They share the one statement, so each
 * use binds a start, steps and resets. Rows and the first error gather in out_, which Run moves
 * out, so a Scanner serves one run.
 */
#include "platform/store/TableScan.h"

#include <sqlite3.h>

#include <limits>
#include <unordered_map>

namespace eng {

namespace {

// However the pages are damaged, the scan gives up after this many bad
// stretches (each costs up to 128 seeks), so no file can keep the open busy.
constexpr int kMaxDamagedStretches = 1000;
constexpr int64_t kLowestRowid = std::numeric_limits<int64_t>::min();
constexpr int64_t kHighestRowid = std::numeric_limits<int64_t>::max();

// Saturating add: the unsigned subtraction gives the true distance even for a negative `from`,
// where a signed one could overflow. With `from` three below kHighestRowid, a step of 8 gives
// kHighestRowid.
int64_t Advance(int64_t from, uint64_t step) {
    const uint64_t room = static_cast<uint64_t>(kHighestRowid) - static_cast<uint64_t>(from);
    return step >= room ? kHighestRowid : static_cast<int64_t>(static_cast<uint64_t>(from) + step);
}

// The text is fetched first because that call may convert the value, and the byte count must
// describe the converted form. The view ends with the statement's next step or reset.
std::string_view TextColumn(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column))};
}

class Scanner {
public:
    Scanner(sqlite3* db, const char* table) : db_(db) {
        const std::string sql = std::string("SELECT rowid, key, type, value FROM \"") + table +
                                "\" NOT INDEXED WHERE rowid >= ?1 ORDER BY rowid";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            Note(sqlite3_errmsg(db));
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Scanner() { sqlite3_finalize(stmt_); }
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    ScanResult Run() {
        if (!stmt_) return std::move(out_);
        int64_t from = kLowestRowid;
        for (int stretches = 0; stretches <= kMaxDamagedStretches; ++stretches) {
            int rc = ReadFrom(from);
            if (rc == SQLITE_DONE) break;
            // Copied before SkipDamage, whose probes replace the connection's message.
            Note(sqlite3_errmsg(db_));
            if (!SkipDamage(from)) break;
        }
        return std::move(out_);
    }

private:
    // Reads rows from `from` on; `from` ends one past the last row read.
    int ReadFrom(int64_t& from) {
        sqlite3_bind_int64(stmt_, 1, from);
        int rc;
        while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
            const int64_t rowid = sqlite3_column_int64(stmt_, 0);
            Keep();
            // One past this rowid would overflow, and no row can follow it.
            if (rowid == kHighestRowid) {
                rc = SQLITE_DONE;
                break;
            }
            // A damaged tree can return rowids out of order; `from` must not move back.
            if (rowid >= from) from = rowid + 1;
        }
        sqlite3_reset(stmt_);
        return rc;
    }

    // A start works when the first row from it (or the end) can be read.
    bool Works(int64_t start) {
        sqlite3_bind_int64(stmt_, 1, start);
        int rc = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }

    // Moves `from` (a start that failed) to the lowest later start that works.
    bool SkipDamage(int64_t& from) {
        if (from == kHighestRowid) return false;
        int64_t failed = from;
        uint64_t step = 1;
        int64_t works = Advance(from, step);
        // Steps double, counted from the same `from`. If 100 fails and 150 is the first start that
        // works, 101, 102, 104, 108, 116 and 132 fail and 164 works; halving then tries 148, 156,
        // 152, 150 and 149, and settles on 150.
        while (!Works(works)) {
            if (works == kHighestRowid) return false;
            failed = works;
            // Capped, since doubling 2^63 would wrap to 0.
            step = step > std::numeric_limits<uint64_t>::max() / 2 ? std::numeric_limits<uint64_t>::max() : step * 2;
            works = Advance(from, step);
        }
        // Rowids may span the whole 64-bit range, so the halving counts unsigned.
        while (static_cast<uint64_t>(works) - static_cast<uint64_t>(failed) > 1) {
            const int64_t mid = Advance(failed, (static_cast<uint64_t>(works) - static_cast<uint64_t>(failed)) / 2);
            (Works(mid) ? works : failed) = mid;
        }
        from = works;
        return true;
    }

    void Keep() {
        // Checked before any text is fetched, as a conversion can leave a column's type undefined.
        // Rows dropped here do not count as damage.
        if (sqlite3_column_type(stmt_, 1) != SQLITE_TEXT || sqlite3_column_type(stmt_, 2) != SQLITE_TEXT) return;
        StoredRow row;
        row.type.assign(TextColumn(stmt_, 2));
        switch (sqlite3_column_type(stmt_, 3)) {
            case SQLITE_INTEGER:
                row.kind = StoredKind::Integer;
                row.integer = sqlite3_column_int64(stmt_, 3);
                break;
            case SQLITE_FLOAT:
                row.kind = StoredKind::Real;
                row.real = sqlite3_column_double(stmt_, 3);
                break;
            case SQLITE_TEXT:
                row.kind = StoredKind::Text;
                row.bytes.assign(TextColumn(stmt_, 3));
                break;
            case SQLITE_BLOB: {
                row.kind = StoredKind::Blob;
                const auto* blob = static_cast<const char*>(sqlite3_column_blob(stmt_, 3));
                row.bytes.assign(blob ? blob : "", static_cast<size_t>(sqlite3_column_bytes(stmt_, 3)));
                break;
            }
            default: row.kind = StoredKind::Null; break;
        }
        std::string key(TextColumn(stmt_, 1));
        // index_ holds each key's position in out_.rows, so a repeat overwrites in place: keys a,
        // b, a give two rows, a first with its later value.
        auto [at, added] = index_.try_emplace(key, out_.rows.size());
        if (added) out_.rows.push_back({std::move(key), std::move(row)});
        else out_.rows[at->second].row = std::move(row);
    }

    void Note(const char* problem) {
        if (!out_.damaged) out_.problem = problem;
        out_.damaged = true;
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    ScanResult out_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace

ScanResult ScanTable(sqlite3* db, const char* table) {
    if (!db) return {};
    return Scanner(db, table).Run();
}

}  // namespace eng
