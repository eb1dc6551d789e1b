#pragma once

#include "base/value.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kevra {

struct Table;
class Expr;

enum class Type { Text, Memo, Number, Integer, Date, Logical };

/// A field of a table, or a computed column of a row set.
struct Column {
    const Table* table = nullptr;
    std::string_view name;
    Type type = Type::Text;
    int width = 0; ///< Text: code page 950 bytes. Number: characters, sign and point included. 0 is no limit.
    int decimals = 0;

    QString label() const { return QString::fromUtf8(name.data(), qsizetype(name.size())); }
    bool isText() const { return type == Type::Text || type == Type::Memo; }
    bool isNumber() const { return type == Type::Number || type == Type::Integer; }
    bool is(const Column& other) const { return table == other.table && name == other.name; }

    Value empty() const;
    /// The value as this column keeps it: of its type, a text cut to the width, a number rounded.
    Value kept(const Value& value) const;
    /// False for a number that is too wide.
    bool holds(const Value& value) const;
    /// The largest number that holds() takes; none for a column of any width.
    std::optional<Decimal> largest() const { return limit(false); }
    /// The most negative number that holds() takes, its sign taking a character of the width.
    std::optional<Decimal> smallest() const { return limit(true); }

private:
    int mostCharacters(bool isNegative) const;
    std::optional<Decimal> limit(bool isNegative) const;
};

/// A column that reads and writes as T.
template <class T>
struct Field : Column {
    /// A field of the same type and width under another name, belonging to no table.
    constexpr Field as(std::string_view other) const { return {{nullptr, other, type, width, decimals}}; }
};

// Columns that belong to no table: the criteria of a window, the computed columns of a report.
constexpr Field<QString> textField(std::string_view name, int width = 0)
{
    return {{nullptr, name, Type::Text, width}};
}
constexpr Field<Decimal> numberField(std::string_view name, int width = 0, int decimals = Decimal::Scale)
{
    return {{nullptr, name, Type::Number, width, decimals}};
}
constexpr Field<int> intField(std::string_view name, int width = 9)
{
    return {{nullptr, name, Type::Number, width}};
}
constexpr Field<QDate> dateField(std::string_view name)
{
    return {{nullptr, name, Type::Date}};
}
constexpr Field<bool> flagField(std::string_view name)
{
    return {{nullptr, name, Type::Logical}};
}

/// A Table lives as long as the program: shapes and statements are remembered by its address.
/// Besides its columns every table has the hidden, ascending `row_id`: the stored order and the address of a row.
struct Table {
    std::string_view name;
    std::span<const Column* const> columns;

    QString label() const { return QString::fromUtf8(name.data(), qsizetype(name.size())); }
    const Column* column(std::string_view columnName) const;
    /// The column of the same name as one of another table; throws Error when there is none.
    const Column& namesake(const Column& other) const;
};

struct Index {
    std::string_view name;
    std::vector<Column> columns;
    bool unique = false;
    /// A partial index holds only the rows that meet this condition, which has no parameters. An engine uses it for a
    /// query that states the very same condition.
    Expr (*condition)() = nullptr;

    /// As the database knows it: one name space holds the indexes of every table.
    std::string storedName() const { return std::string(columns.front().table->name) + "_" + std::string(name); }
};

} // namespace kevra
