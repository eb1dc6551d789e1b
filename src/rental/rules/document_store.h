#pragma once

#include "store/lines.h"

#include <set>

// What the postings of contracts, issues and returns share. All of it runs inside their transaction.
//
// A document's lines belong to whoever holds its header. Headers are locked in this order: the return, issues by
// number, contracts by number; the stock ledger comes last.

namespace kevra {

/// How a table of lines hangs on its header.
struct LineTable {
    Field<QString> number;
    Field<Decimal> position;
    Field<int> key;
    /// The header's last key.
    Field<int> counter;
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

std::optional<Row> lockHeader(Database& database, const Field<QString>& number, const QString& document);
void lockHeaders(Database& database, const Field<QString>& number, const std::set<QString>& documents);

/// Locks the document and answers its stored header with the entry's changes laid over it, ready to be saved.
/// Refuses a document that was deleted meanwhile, and a new one whose number is in use.
Row lockedForSave(Database& database, const Field<QString>& number, const Row& entry);

/// Writes the lines and raises the header's counter. Lines that another workstation added meanwhile stay, and are
/// stamped and numbered with the rest.
LineChange storeLines(Database& database, const LineTable& table, Row& header, Lines lines);

/// Answers the lines that were removed.
Rows removeLines(Database& database, const LineTable& table, const QString& document);

} // namespace kevra
