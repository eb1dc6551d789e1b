/*
 * Holds report rows as bare value lists beside one shared shape that describes their columns. A
 * caller looks up a column's place by name, then appends and fills rows by that place, may widen
 * or sort them, and at last turns the table into rows, which empties it. New columns go on at the
 * end of the shape, the empty row and the rows alike, so values already set keep their places.
 */
#include "report/engine/row_table.h"

#include "base/error.h"
#include "store/row_shape.h"

namespace kevra {

RowTable::RowTable(std::vector<Column> columns) : m_shape(std::make_shared<const RowShape>(nullptr, std::move(columns)))
{
    for (const Column& column : m_shape->columns())
        m_empty << column.empty();
}

const std::vector<Column>& RowTable::columns() const
{
    return m_shape->columns();
}

int RowTable::place(const Column& column) const
{
    const int index = m_shape->indexOf(column.table, column.name);
    if (index < 0)
        throw Error("資料列沒有欄位 " + column.label());
    return index;
}

// The reference holds until the next append or sort, since the rows lie in a vector that may move
// them.
QList<Value>& RowTable::append()
{
    // Each row is written in place, and has room for the masters' fields and first rows that widen it later.
    constexpr qsizetype RoomToWiden = 4;
    QList<Value>& values = m_rows.emplace_back();
    values.reserve(m_empty.size() + RoomToWiden);
    values.append(m_empty);
    return values;
}

Value RowTable::keep(int place, const Value& value) const
{
    return columns()[size_t(place)].kept(value);
}

void RowTable::widen(const std::vector<Column>& columns)
{
    std::shared_ptr<const RowShape> shape = m_shape;
    QList<Value> added;
    for (const Column& column : columns) {
        // Looks in the growing shape and not in m_shape, so a column named twice in the list is
        // added once.
        if (shape->indexOf(column.table, column.name) < 0) {
            shape = shape->with(column);
            added << column.empty();
        }
    }
    if (added.isEmpty())
        return;
    m_shape = std::move(shape);
    m_empty << added;
    for (QList<Value>& values : m_rows)
        values << added;
}

void RowTable::sortBy(const std::vector<int>& places)
{
    const auto width = std::ssize(places);
    // Sort keys are made once for each row and laid end to end: with two places, row 3 has keys 6
    // and 7.
    std::vector<Value> keys;
    keys.reserve(m_rows.size() * size_t(width));
    for (const QList<Value>& row : m_rows) {
        for (const int place : places)
            keys.push_back(sortValue(row[place]));
    }
    const auto less = [&](qsizetype a, qsizetype b) {
        const auto first = keys.begin() + a * width;
        const auto second = keys.begin() + b * width;
        return std::lexicographical_compare(first, first + width, second, second + width);
    };
    // Row numbers are sorted instead of the rows, because less() finds the keys by a row's first
    // position.
    std::vector<qsizetype> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Totals come in key order, which for ASCII codes is this order already.
    if (std::ranges::is_sorted(order, less))
        return;
    std::ranges::stable_sort(order, less);
    std::vector<QList<Value>> sorted;
    sorted.reserve(m_rows.size());
    for (const qsizetype index : order)
        sorted.push_back(std::move(m_rows[size_t(index)]));
    m_rows = std::move(sorted);
}

Rows RowTable::rows() &&
{
    Rows rows;
    rows.reserve(m_rows.size());
    for (QList<Value>& values : m_rows)
        rows.emplace_back(m_shape, std::move(values), 0);
    m_rows.clear();
    return rows;
}

} // namespace kevra
