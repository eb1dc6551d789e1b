#include "report/engine/row_table.h"

#include "base/error.h"
#include "base/text.h"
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

QList<Value>& RowTable::append()
{
    QList<Value>& values = m_rows.emplace_back(m_empty);
    values.detach(); // each row is written in place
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
    std::vector<std::pair<std::vector<Value>, qsizetype>> keys(m_rows.size());
    for (size_t index = 0; index < m_rows.size(); ++index) {
        for (const int place : places) {
            const Value& value = m_rows[index][place];
            keys[index].first.push_back(value.isText() ? Value(QString::fromLatin1(sortKey(value.text()))) : value);
        }
        keys[index].second = qsizetype(index);
    }
    std::ranges::stable_sort(keys, {}, &std::pair<std::vector<Value>, qsizetype>::first);
    std::vector<QList<Value>> sorted;
    sorted.reserve(m_rows.size());
    for (const auto& [key, index] : keys)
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
