#pragma once

#include "store/row.h"

namespace kevra {

class RowShape;

/// Report rows of columns known beforehand, held as bare values while a report makes them: added up, ordered and
/// filled in by place, with no field found by name and no column added row by row. Handed over as rows that share
/// one shape.
class RowTable {
public:
    explicit RowTable(std::vector<Column> columns);

    const std::vector<Column>& columns() const;
    /// The place of a column in every row; throws when there is none.
    int place(const Column& column) const;

    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    /// A new last row, each value empty.
    QList<Value>& append();
    QList<Value>& operator[](qsizetype row) { return m_rows[size_t(row)]; }
    const QList<Value>& operator[](qsizetype row) const { return m_rows[size_t(row)]; }
    auto begin() { return m_rows.begin(); }
    auto end() { return m_rows.end(); }

    /// Adds to every row, empty, each of these columns that the rows have none of by that name.
    void widen(const std::vector<Column>& columns);

    /// Stable, by a comparison of two rows' values.
    template <class Less>
    void sort(Less less)
    {
        std::ranges::stable_sort(m_rows, less);
    }

    /// Stable; texts go in code page 950 order, as sortBy() puts rows.
    void sortBy(const std::vector<int>& places);

    /// The rows as they stand. A value put in by place is taken as its column keeps it, so whatever did not come
    /// from a field of the same kind goes in through keep().
    Rows rows() &&;
    Value keep(int place, const Value& value) const;

private:
    std::shared_ptr<const RowShape> m_shape;
    QList<Value> m_empty;
    std::vector<QList<Value>> m_rows;
};

} // namespace kevra
