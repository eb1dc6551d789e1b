#pragma once

#include "store/table.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace kevra {

/// The columns that many rows share.
class RowShape {
public:
    RowShape(const Table* table, std::vector<Column> columns);

    static std::shared_ptr<const RowShape> of(const Table& table);
    /// Every row that adds the same column gets the same shape.
    std::shared_ptr<const RowShape> with(const Column& column) const;

    const Table* table() const { return m_table; }
    const std::vector<Column>& columns() const { return m_columns; }
    int indexOf(const Table* table, std::string_view name) const;

private:
    const Table* m_table;
    std::vector<Column> m_columns;
    std::deque<std::string> m_names; // a column's name may have been made at run time
    std::unordered_map<std::string_view, int> m_firstOfName;

    mutable std::mutex m_mutex;
    mutable std::vector<std::shared_ptr<const RowShape>> m_extended;
};

} // namespace kevra
