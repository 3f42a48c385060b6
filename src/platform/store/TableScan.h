#pragma once
// Reads every row of a store table that can still be read, for loading the
// store at open and for saving what is left of a damaged file.
//
// Algorithm: rows are read in rowid order straight from the table's b-tree
// (never through its key index, which may disagree with the table). When a
// page cannot be read, the scan seeks past it: it probes ever larger rowid
// steps until a seek succeeds, narrows that step by halving, and goes on from
// there; so one bad page costs the rows on that page, not every row after it.
// A later row of a key replaces an earlier one (the later row is the newer save).
#include <cstddef>
#include <string>
#include <vector>

#include "platform/store/StoredRow.h"

struct sqlite3;

namespace eng {

struct ScannedRow {
    std::string key;
    StoredRow row;
};

struct ScanResult {
    std::vector<ScannedRow> rows;
    bool damaged = false;  // some part of the table could not be read
    std::string problem;   // the first error met
};

ScanResult ScanTable(sqlite3* db, const char* table);

}  // namespace eng
