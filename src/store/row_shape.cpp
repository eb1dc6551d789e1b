/*
 * Gives rows with the same columns one common object and finds a column's position in it by name.
 * A table's own shape is made once per thread and kept by the table's address. Adding columns
 * branches into further shapes, which the shape they grew from keeps under its mutex and hands out
 * again.
 */
#include "store/row_shape.h"

namespace kevra {

RowShape::RowShape(const Table* table, std::vector<Column> columns) : m_table(table), m_columns(std::move(columns))
{
    // The deque does not move its strings as it grows, so the name views stay valid. Of columns a,
    // b, a the map keeps a at 0 and b at 1.
    for (int index = 0; Column & column : m_columns) {
        column.name = m_names.emplace_back(column.name);
        m_firstOfName.try_emplace(column.name, index++);
    }
}

std::shared_ptr<const RowShape> RowShape::of(const Table& table)
{
    thread_local std::unordered_map<const Table*, std::shared_ptr<const RowShape>> shapes;
    auto& shape = shapes[&table];
    if (!shape) {
        std::vector<Column> columns;
        for (const Column* column : table.columns)
            columns.push_back(*column);
        shape = std::make_shared<RowShape>(&table, std::move(columns));
    }
    return shape;
}

std::shared_ptr<const RowShape> RowShape::with(const Column& column) const
{
    const std::scoped_lock lock(m_mutex);
    for (const auto& shape : m_extended) {
        const Column& added = shape->m_columns.back();
        if (added.is(column) && added.type == column.type && added.width == column.width
            && added.decimals == column.decimals)
            return shape;
    }
    std::vector<Column> columns = m_columns;
    columns.push_back(column);
    return m_extended.emplace_back(std::make_shared<RowShape>(m_table, std::move(columns)));
}

int RowShape::indexOf(const Table* table, std::string_view name) const
{
    const auto found = m_firstOfName.find(name);
    if (found == m_firstOfName.end())
        return -1;
    // A join can bring the same name twice.
    for (size_t index = found->second; table && index < m_columns.size(); ++index) {
        if (m_columns[index].table == table && m_columns[index].name == name)
            return int(index);
    }
    // Without a table, or with one that has no such column here, the first of that name answers:
    // with orders at 0 and customers at 3, customers gives 3 and any other table 0.
    return found->second;
}

} // namespace kevra
