#pragma once

#include "store/lines.h"

// How a posting stores a document's lines. All of it runs inside the posting's transaction.

namespace kevra {

/// How a table of lines hangs on its header.
struct LineTable {
    Field<QString> number;
    Field<Decimal> position;
    LineKeys keys;
    /// Fields that every line repeats from the header.
    std::vector<Column> copies;
    bool renumbered = true;
    /// Nothing points at these lines, so their keys may start again.
    bool keysRestart = false;

    /// The lines of one document, in display order.
    Query of(const QString& document) const;
};

/// The lines of a document before and after a save.
struct LineChange {
    Rows before;
    Rows after;

    /// Whether a line of `after` was stored before with the same values in these fields.
    bool wasStored(const Row& line, const std::vector<Column>& fields) const;
};

/// Writes the lines of a locked header and raises its counter. Lines that another workstation added meanwhile stay,
/// and are stamped and numbered with the rest.
LineChange storeLines(Database& database, const LineTable& table, Row& header, Lines lines);

/// Answers the lines that were removed.
Rows removeLines(Database& database, const LineTable& table, const QString& document);

} // namespace kevra
