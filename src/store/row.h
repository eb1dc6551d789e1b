#pragma once

#include "store/table.h"

#include <QList>

#include <memory>

namespace kevra {

class RowShape;
using RowId = qint64;

/// One row of a table or of a query, as a value. It remembers what was read, so that a save writes only what changed.
///
/// A field is found by table and name, then by name alone: `row[rent::ctmno]` also reads the `ctmno` of a contract
/// line. Reading or setting a field that the row lacks throws.
class Row {
public:
    /// No columns yet; put() adds them.
    Row();
    /// A new row of the table with every field empty.
    explicit Row(const Table& table);
    Row(const Table& table, std::initializer_list<std::pair<Column, Value>> values);
    Row(std::initializer_list<std::pair<Column, Value>> values);
    Row(std::shared_ptr<const RowShape> shape, QList<Value> values, RowId id);

    /// The result is const so that `row[field] = x` does not compile.
    template <class T>
    const T operator[](const Field<T>& field) const
    {
        return value(field).template as<T>();
    }
    const Value& value(const Column& column) const;

    /// Stores Column::kept() of the value.
    template <class T>
    Row& set(const Field<T>& field, const std::type_identity_t<T>& value)
    {
        return setValue(field, value);
    }
    Row& setValue(const Column& column, const Value& value);
    /// As setValue(), adding the column when the row has none of that name.
    Row& put(const Column& column, const Value& value);
    /// Room for this many more columns, so that a row given several by put() moves its values once, into no more
    /// memory than they need.
    void reserve(qsizetype more);
    /// Sets each of these fields from the other row's field of the same name.
    Row& copy(const Row& from, const std::vector<Column>& fields);
    /// These fields with their values, for an update that writes them alone.
    std::vector<std::pair<Column, Value>> values(const std::vector<Column>& fields) const;

    bool has(const Column& column) const { return indexOf(column) >= 0; }
    const std::vector<Column>& columns() const;
    /// -1 when there is none.
    int indexOf(const Column& column) const;
    int indexOf(std::string_view name) const;
    const Value& at(int index) const { return m_values[index]; }

    /// The table that save() writes to; null for a row that was put together or grouped.
    const Table* table() const;
    RowId id() const { return m_id; }
    bool isNew() const { return m_id == 0; }
    bool isChanged() const { return m_values != m_read; }
    bool isChanged(const Column& column) const { return value(column) != asRead().value(column); }
    /// The row as it was read; all empty when it is new.
    Row asRead() const { return {m_shape, m_read, m_id}; }
    /// The same values as a row that is not stored yet.
    Row asNew() const;
    /// The same values as the unchanged row stored under that id.
    Row asStored(RowId id) const { return {m_shape, m_values, id}; }
    /// A row put together of the same columns, holding these values in their order; for rows made by the thousand.
    Row alike(QList<Value> values) const;

private:
    int require(const Column& column) const;

    std::shared_ptr<const RowShape> m_shape;
    QList<Value> m_values;
    QList<Value> m_read;
    RowId m_id = 0;
};

using Rows = std::vector<Row>;

/// Stable; texts go in code page 950 order.
void sortBy(Rows& rows, const std::vector<Column>& columns);
/// What sortBy() compares in place of a value.
Value sortValue(const Value& value);
Decimal total(const Rows& rows, const Column& column);
/// One row for each distinct key, in the order first met: the first row of the group with `sums` added up.
Rows summedBy(const Rows& rows, const std::vector<Column>& keys, const std::vector<Column>& sums);

} // namespace kevra
