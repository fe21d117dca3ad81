#pragma once

// A row of a record table, keyed by its place in the reply (record numbers may repeat).
template <class Info>
struct HistoryRow {
    int position = 0;
    Info info;

    // Rows of a new reply are always drawn anew.
    bool operator==(const HistoryRow&) const { return false; }
};
