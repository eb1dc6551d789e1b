/*
 * Brings values into the form that a column stores and works out which numbers fit it. kept()
 * converts without judging the size of a number, which is left to holds(); limit() reckons from
 * the same character count as holds(). Columns are looked up by name, one after the other.
 */
#include "store/table.h"

#include "base/error.h"
#include "base/text.h"

namespace kevra {

Value Column::empty() const
{
    if (isNumber())
        return Decimal();
    if (type == Type::Date)
        return QDate();
    return type == Type::Logical ? Value(false) : Value();
}

Value Column::kept(const Value& value) const
{
    if (isNumber())
        return value.number().rounded(decimals);
    if (type == Type::Date)
        return value.date();
    if (type == Type::Logical)
        return value.flag();
    // PostgreSQL cannot store a NUL.
    const QString text = value.text().remove(QChar::Null);
    // Blanks go after the cut, which may itself leave some at the end: at width 5 "abcd efg"
    // becomes "abcd".
    return withoutTrailingBlanks(width > 0 ? cutToWidth(text, width) : text);
}

int Column::mostCharacters(bool isNegative) const
{
    // SQLite keeps numbers as doubles, which are exact to fifteen digits.
    return std::min(width, 15 + (decimals > 0) + isNegative);
}

bool Column::holds(const Value& value) const
{
    // The range is the same on both sides of zero, so -2147483648 does not fit.
    if (type == Type::Integer)
        return value.number().abs() <= std::numeric_limits<qint32>::max();
    if (type != Type::Number || width == 0 || value.isEmpty())
        return true;
    return value.number().toString(decimals).size() <= mostCharacters(value.number().isNegative());
}

std::optional<Decimal> Column::limit(bool isNegative) const
{
    if (type == Type::Integer)
        return isNegative ? -Decimal(std::numeric_limits<qint32>::max()) : Decimal(std::numeric_limits<qint32>::max());
    if (type != Type::Number || width == 0)
        return std::nullopt;
    const int fraction = decimals > 0 ? decimals + 1 : 0;
    // Width 6 with 2 decimals leaves 6 - 0 - 3 = 3 whole digits, so 999.99; the sign takes one
    // more, so -99.99.
    const int wholeDigits = std::max(mostCharacters(isNegative) - isNegative - fraction, 0);
    if (wholeDigits == 0 && decimals == 0)
        return std::nullopt;
    const QString nines = (wholeDigits > 0 ? QString(wholeDigits, u'9') : QString("0"))
                          + (decimals > 0 ? "." + QString(decimals, u'9') : QString());
    return Decimal::parse(isNegative ? "-" + nines : nines);
}

const Column* Table::column(std::string_view columnName) const
{
    const auto found = std::ranges::find(columns, columnName, &Column::name);
    return found == columns.end() ? nullptr : *found;
}

const Column& Table::namesake(const Column& other) const
{
    if (const Column* found = column(other.name))
        return *found;
    // A computed column belongs to no table, so the second name may be blank.
    throw Error(QString("%1 沒有與 %2.%3 同名的欄位")
                    .arg(label(), other.table ? other.table->label() : QString(), other.label()));
}

} // namespace kevra
