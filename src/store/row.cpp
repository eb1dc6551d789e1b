/*
 * Keeps a row's values in a list parallel to the columns of a shared shape, next to a second list
 * of what was read. The two lists share storage until a value is set, and put() and reserve() take
 * care to keep them shared. Access by column goes through require(), which throws when the row
 * lacks it. The functions at the end sort, total and group whole lists of rows.
 */
#include "store/row.h"

#include "base/error.h"
#include "base/text.h"
#include "store/row_shape.h"

#include <numeric>

namespace kevra {

namespace {

std::shared_ptr<const RowShape> noColumns()
{
    // The null table marks rows that are put together rather than stored; all of them start from
    // this one shape.
    static const auto shape = std::make_shared<const RowShape>(nullptr, std::vector<Column>());
    return shape;
}

QList<Value> emptyValues(const RowShape& shape)
{
    QList<Value> values;
    values.reserve(qsizetype(shape.columns().size()));
    for (const Column& column : shape.columns())
        values << column.empty();
    return values;
}

/// Shared by all new rows of a table, each of which remembers it as what was read.
QList<Value> emptyValues(const Table& table)
{
    thread_local std::unordered_map<const Table*, QList<Value>> rows;
    QList<Value>& values = rows[&table];
    if (values.isEmpty())
        values = emptyValues(*RowShape::of(table));
    return values;
}

} // namespace

Row::Row() : m_shape(noColumns()) {}

Row::Row(const Table& table) : m_shape(RowShape::of(table)), m_values(emptyValues(table)), m_read(m_values) {}

Row::Row(const Table& table, std::initializer_list<std::pair<Column, Value>> values) : Row(table)
{
    for (const auto& [column, value] : values)
        setValue(column, value);
}

Row::Row(std::initializer_list<std::pair<Column, Value>> values) : Row()
{
    for (const auto& [column, value] : values)
        put(column, value);
}

// `m_read` copies the member, because the parameter has been moved from by then; this relies on
// the order in which the members are declared.
Row::Row(std::shared_ptr<const RowShape> shape, QList<Value> values, RowId id)
    : m_shape(std::move(shape)), m_values(std::move(values)), m_read(m_values), m_id(id)
{
}

const Value& Row::value(const Column& column) const
{
    return m_values[require(column)];
}

Row& Row::setValue(const Column& column, const Value& value)
{
    const int index = require(column);
    // The row's own column converts the value, since the one passed in may be a namesake from
    // another table. Writing detaches `m_values` from `m_read`, which keeps the old value.
    m_values[index] = columns()[index].kept(value);
    return *this;
}

Row& Row::put(const Column& column, const Value& value)
{
    if (has(column))
        return setValue(column, value);
    m_shape = m_shape->with(column);
    // Has to be asked before appending, which would end the sharing. Equal lists that are not
    // shared are still handled correctly, only with two appends.
    const bool unchanged = m_values.isSharedWith(m_read);
    const Value added = column.kept(value);
    if (unchanged)
        m_read = {}; // or appending would copy the whole row
    m_values << added;
    // An added column is no change to the stored row; sharing also halves the memory of a large report.
    if (unchanged)
        m_read = m_values;
    else
        m_read << m_values.constLast();
    return *this;
}

void Row::reserve(qsizetype more)
{
    const qsizetype wanted = m_values.size() + more;
    if (m_values.capacity() >= wanted)
        return;
    const bool unchanged = m_values.isSharedWith(m_read);
    if (unchanged)
        m_read = {}; // so that the values move rather than being copied
    QList<Value> wider;
    wider.reserve(wanted);
    // If another row still shares this list, Qt detaches it first, so the move never empties that
    // row's values.
    for (Value& value : m_values)
        wider << std::move(value);
    m_values = std::move(wider);
    if (unchanged)
        m_read = m_values;
}

Row Row::alike(QList<Value> values) const
{
    Q_ASSERT(values.size() == m_values.size());
    const std::vector<Column>& fields = columns();
    for (qsizetype index = 0; index < values.size(); ++index)
        values[index] = fields[size_t(index)].kept(values[index]);
    // Id 0 makes it a new row, yet isChanged() is false, as these values also count as what was
    // read.
    return {m_shape, std::move(values), 0};
}

Row& Row::copy(const Row& from, const std::vector<Column>& fields)
{
    // A field missing on either side throws, with the fields before it already set.
    for (const Column& field : fields)
        setValue(field, from.value(field));
    return *this;
}

std::vector<std::pair<Column, Value>> Row::values(const std::vector<Column>& fields) const
{
    std::vector<std::pair<Column, Value>> values;
    values.reserve(fields.size());
    for (const Column& field : fields)
        values.emplace_back(field, value(field));
    return values;
}

const std::vector<Column>& Row::columns() const
{
    return m_shape->columns();
}

int Row::indexOf(const Column& column) const
{
    return m_shape->indexOf(column.table, column.name);
}

int Row::indexOf(std::string_view name) const
{
    return m_shape->indexOf(nullptr, name);
}

const Table* Row::table() const
{
    return m_shape->table();
}

Row Row::asNew() const
{
    // Starts from empty values as what was read, so isChanged() then compares with an empty row
    // rather than with the stored one.
    Row row(m_shape, emptyValues(*m_shape), 0);
    row.m_values = m_values;
    return row;
}

int Row::require(const Column& column) const
{
    const int index = indexOf(column);
    if (index < 0)
        throw Error("資料列沒有欄位 " + column.label());
    return index;
}

void sortBy(Rows& rows, const std::vector<Column>& columns)
{
    // The sort keys are worked out once per row, not at each comparison, and compared column by
    // column.
    std::vector<std::vector<Value>> keys(rows.size());
    for (size_t index = 0; index < rows.size(); ++index) {
        for (const Column& column : columns) {
            const Value& value = rows[index].value(column);
            keys[index].push_back(sortValue(value));
        }
    }
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, [&](size_t a, size_t b) { return keys[a] < keys[b]; });

    Rows sorted;
    sorted.reserve(rows.size());
    // Each index occurs once in the order, so no row is moved from twice.
    for (const size_t index : order)
        sorted.push_back(std::move(rows[index]));
    rows = std::move(sorted);
}

Value sortValue(const Value& value)
{
    if (!value.isText())
        return value;
    // An ASCII text, as most codes are, is its own sort key.
    const QString text = value.text();
    const bool ascii = std::ranges::all_of(text, [](QChar unit) { return unit.unicode() < 0x80; });
    // Latin-1 maps each byte of the key to one character, so comparing the texts compares the
    // bytes.
    return ascii ? value : Value(QString::fromLatin1(sortKey(text)));
}

Decimal total(const Rows& rows, const Column& column)
{
    Decimal sum;
    for (const Row& row : rows)
        sum += row.value(column).number();
    return sum;
}

Rows summedBy(const Rows& rows, const std::vector<Column>& keys, const std::vector<Column>& sums)
{
    Rows groups;
    std::unordered_map<std::vector<Value>, size_t, ValuesHash> places;
    for (const Row& row : rows) {
        std::vector<Value> key;
        key.reserve(keys.size());
        for (const Column& column : keys)
            key.push_back(row.value(column));
        // The size is the place the group takes if its key is new; for a known key the stored
        // place stays.
        const auto [place, isFirst] = places.try_emplace(std::move(key), groups.size());
        if (isFirst) {
            // The whole first row is copied, its id and the fields outside `keys` and `sums`
            // included.
            groups.push_back(row);
            continue;
        }
        Row& group = groups[place->second];
        // Rows A 2, B 5, A 3 end as A 5, B 5.
        for (const Column& column : sums)
            group.setValue(column, group.value(column).number() + row.value(column).number());
    }
    return groups;
}

} // namespace kevra
