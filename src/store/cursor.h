#pragma once

#include "store/database.h"
#include "store/view.h"

namespace kevra {

/// Walks a table in key order without loading it: each step is one index seek, and sees what others have saved.
class Cursor {
public:
    Cursor(Database& database, const Query& source, std::vector<Column> order);
    Cursor(Database& database, const View& view) : Cursor(database, view.source, view.order) {}

    const Table& table() const { return m_source.table(); }

    std::optional<Row> first() const;
    std::optional<Row> last() const;
    /// The neighbours of a row, even when that row is gone by now.
    std::optional<Row> next(const Row& row) const;
    std::optional<Row> previous(const Row& row) const;
    std::optional<Row> find(const Expr& condition) const;
    /// The row as it is stored now.
    std::optional<Row> reread(const Row& row) const { return find(rowId(table()) == row.id()); }

private:
    std::vector<Expr> keys() const;

    Database* m_database;
    Query m_source;
    std::vector<Column> m_order;
};

/// Delivers the rows of a query a page at a time, going on by key where the order allows. No statement stays open.
/// From the last row it goes toward the first, each page last row first.
class Pager {
public:
    enum class From { First, Last };

    Pager(Database& database, const Query& query, From start = From::First);

    bool atEnd() const { return m_atEnd; }
    bool goesBackward() const { return m_backward; }
    Rows nextPage(int size);

private:
    Database* m_database;
    Query m_query;
    std::optional<std::vector<Column>> m_keys;
    std::optional<Row> m_last;
    int m_delivered = 0;
    bool m_atEnd = false;
    bool m_backward;
};

} // namespace kevra
