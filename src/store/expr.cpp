/*
 * Turns schema columns and C++ values into SQL fragments, without touching a database. An Expr
 * carries its text, the parameters for its "?" marks, a column describing the result, and two
 * flags. Larger fragments are spliced together by Expr::compose(), which joins text and parameters
 * in the same order, so the two stay in step however deep the nesting. Names enter quoted, values
 * enter as parameters, and only fixed whole numbers are written out as digits. An Expr without
 * text means no condition, and the logical operators drop it, so optional criteria can be chained
 * freely.
 */
#include "store/expr.h"

#include "base/text.h"

namespace kevra {

namespace {

constexpr Column Condition = flagField("condition");

QLatin1String latin(std::string_view text)
{
    return QLatin1String(text.data(), qsizetype(text.size()));
}

// Names made only of characters above the quote take the short way. A space or a quote leads to
// the slow one, where UTF-8 is decoded and each inner quote doubled: a"b becomes "a""b".
QString& appendQuoted(QString& sql, std::string_view name)
{
    sql += u'"';
    if (std::ranges::all_of(name, [](char character) { return character > '"'; }))
        sql += latin(name);
    else // a name found in somebody else's file
        sql += QString::fromUtf8(name.data(), qsizetype(name.size())).replace(u'"', QLatin1String("\"\""));
    return sql += u'"';
}

Expr condition(std::string_view pattern, const std::vector<Expr>& parts)
{
    return Expr::compose(Condition, pattern, parts);
}

// Written into the statement because a bound whole number would arrive as BIGINT, which
// PostgreSQL's ROUND does not accept as its count of decimals.
Expr literal(qint64 number)
{
    return Expr::compose(intField("number"), std::to_string(number), {});
}

/// A computed result keeps the name and type of its source, but neither its table nor its width.
Column computed(Column source, int decimals)
{
    source.table = nullptr;
    source.decimals = decimals;
    // A sum may outgrow the field it came from, so a number loses its width; a text keeps it.
    source.width = source.isNumber() ? 0 : source.width;
    source.type = source.isNumber() ? Type::Number : source.type;
    return source;
}

// The fewest decimals that hold the number unchanged: 12.5 differs from 12 but equals itself cut
// to one decimal, so it gives 1.
int decimalsOf(const Decimal& number)
{
    int decimals = 0;
    while (number.truncated(decimals) != number)
        ++decimals;
    return decimals;
}

} // namespace

Expr::Expr(const Column& column) : m_result(column)
{
    // The 5 is two pairs of quotes and the dot.
    m_sql.reserve(qsizetype(column.name.size() + (column.table ? column.table->name.size() : 0) + 5));
    if (column.table)
        appendQuoted(m_sql, column.table->name).append(u'.');
    appendQuoted(m_sql, column.name);
}

void Expr::setParameter(const Value& value)
{
    m_parameters = {value.isText() ? textField("value").kept(value) : value};
    m_sql = QStringLiteral("?");
    if (value.isNumber()) {
        const Decimal number = value.number();
        // The decimals found here decide later how far arithmetic() rounds: 7 counts as 0
        // decimals, 12.5 as 1.
        m_result = numberField("value", 0, decimalsOf(number));
        // PostgreSQL uses the index of an integer column only against an integer.
        const bool whole = m_result.decimals == 0 && number.abs() <= std::numeric_limits<qint64>::max();
        m_sql = whole ? QStringLiteral("CAST(? AS BIGINT)") : QStringLiteral("CAST(? AS NUMERIC)");
    } else if (value.isDate()) {
        m_result = dateField("value");
    } else {
        m_result = value.isFlag() ? Column(flagField("value")) : Column(textField("value"));
    }
}

// The pattern must hold one "{}" for each part. Parts are appended to the result and not to the
// pattern, so a "{}" inside a part is never taken for a slot. Parameters are positional: a part
// that is used twice must be passed twice, and then binds its parameters twice, as in contains().
Expr Expr::compose(const Column& result, std::string_view pattern, const std::vector<Expr>& parts)
{
    Expr whole;
    whole.m_result = result;
    qsizetype length = qsizetype(pattern.size());
    for (const Expr& part : parts)
        length += part.m_sql.size();
    whole.m_sql.reserve(length);
    for (const Expr& part : parts) {
        const size_t slot = pattern.find("{}");
        whole.m_sql.append(latin(pattern.substr(0, slot))).append(part.m_sql);
        whole.m_parameters += part.m_parameters;
        whole.m_aggregate |= part.m_aggregate;
        whole.m_needsExactEngine |= part.m_needsExactEngine;
        pattern.remove_prefix(slot + 2);
    }
    whole.m_sql += latin(pattern);
    return whole;
}

Expr Expr::aggregate(const Column& result, std::string_view pattern, const std::vector<Expr>& parts)
{
    Expr whole = compose(result, pattern, parts);
    whole.m_aggregate = true;
    return whole;
}

// Three parts and ", " make the pattern "{}, {}, {}". No parts give an Expr that isNothing().
Expr Expr::joined(const std::vector<Expr>& parts, std::string_view separator)
{
    std::string pattern;
    for (size_t count = 0; count < parts.size(); ++count)
        pattern.append(count ? separator : "").append("{}");
    return compose(Condition, pattern, parts);
}

Expr Expr::name(std::string_view schemaName)
{
    Expr quoted;
    appendQuoted(quoted.m_sql, schemaName);
    return quoted;
}

Expr Expr::as(const Column& column) const
{
    Expr named = *this;
    named.m_result = column;
    return named;
}

// The parentheses let the result be nested without regard to precedence. A NULL on either side
// makes the comparison NULL, so neither it nor its negation selects the row; orEmpty() avoids
// that.
Expr detail::compare(const Expr& a, std::string_view relation, const Expr& b)
{
    return condition("({} " + std::string(relation) + " {})", {a, b});
}

// Rounds to the larger count of decimals, so 1.25 - 0.5 keeps two. This also removes the floating
// point residue that SQLite leaves in 0.1 + 0.2.
Expr detail::arithmetic(const Expr& a, std::string_view sign, const Expr& b)
{
    const int decimals = std::max(a.result().decimals, b.result().decimals);
    return Expr::compose(computed(a.result(), decimals), "ROUND({} " + std::string(sign) + " {}, {})",
                         {a, b, literal(decimals)});
}

Expr isNonZero(const Expr& number)
{
    return condition("({} <> 0)", {number});
}

Expr operator&&(const Expr& a, const Expr& b)
{
    return a.isNothing() ? b : b.isNothing() ? a : condition("({} AND {})", {a, b});
}

// An absent condition does not widen the other one: nothing OR x is x, not every row.
Expr operator||(const Expr& a, const Expr& b)
{
    return a.isNothing() ? b : b.isNothing() ? a : condition("({} OR {})", {a, b});
}

// No condition lets every row through, so its negation lets none through.
Expr operator!(const Expr& negated)
{
    return negated.isNothing() ? condition("FALSE", {}) : condition("(NOT {})", {negated});
}

Expr between(const Expr& value, const Expr& low, const Expr& high)
{
    return value >= low && value <= high;
}

Expr inCodeRange(const Expr& code, const QString& first, const QString& last)
{
    return code >= first && (last.isEmpty() ? Expr() : code <= last);
}

Expr inCodeRangeUpToPrefix(const Expr& code, const QString& first, const QString& last)
{
    const QString low = withoutTrailingBlanks(first);
    const QString high = withoutTrailingBlanks(last);
    // Equal ends need only the prefix test, which an index can serve; two blank ends give no
    // condition.
    if (low == high)
        return beginsWith(code, high);
    // A range mostly spans the whole table, which is read far quicker in stored order: keep the code's index out.
    const Expr unindexed = orEmpty(code);
    const Expr fromLow = low.isEmpty() ? Expr() : unindexed >= low;
    // With "C1" as the end, "C10" fails the comparison but passes as a prefix, while "C2" fails
    // both.
    return fromLow && (high.isEmpty() ? Expr() : unindexed <= high || beginsWith(unindexed, high));
}

Expr isOneOf(const Expr& value, const std::vector<Value>& choices)
{
    // PostgreSQL rejects an empty IN list.
    if (choices.empty())
        return condition("FALSE", {});
    return condition("({} IN ({}))", {value, Expr::joined({choices.begin(), choices.end()}, ", ")});
}

Expr beginsWith(const Expr& text, const QString& start)
{
    // A range, so that an index serves it.
    const QString trimmed = withoutTrailingBlanks(start);
    // The upper bound appends a character near the very end of Unicode: "C10" sorts below "C1"
    // with it, "C2" above.
    return trimmed.isEmpty() ? Expr() : text >= trimmed && text < trimmed + QString::fromUtf8("\U0010FFFD");
}

Expr contains(const Expr& text, const QString& part)
{
    // Removing the part changes the text only if it occurs: "AB1" without "B" is "A1". This avoids
    // LIKE with its wildcards and case rules.
    return isBlank(part) ? Expr() : condition("(REPLACE({}, {}, '') <> {})", {text, part, text});
}

Expr matchesPattern(const Expr& text, const QString& pattern)
{
    // Naming "!" as the escape makes a backslash ordinary on PostgreSQL too. Doubling keeps a
    // typed "!" literal.
    return condition("({} LIKE {} ESCAPE '!')", {text, QString(pattern).replace("!", "!!")});
}

Expr equalsUnlessBlank(const Expr& value, const Value& wanted)
{
    return wanted.isEmpty() ? Expr() : value == wanted;
}

Expr rowId(const Table& table)
{
    return Column{&table, "row_id", Type::Number};
}

// Both columns must belong to key.table, the only table read. The alias keeps the inner columns
// apart when the outer query reads the same table. The lowest row id wins among duplicates.
Expr lookup(const Column& value, const Column& key, const Expr& wanted)
{
    return orEmpty(Expr::compose(value,
                                 "(SELECT found.{} FROM {} AS found WHERE found.{} = {} ORDER BY found.row_id LIMIT 1)",
                                 {Expr::name(value.name), Expr::name(key.table->name), Expr::name(key.name), wanted}));
}

Expr orEmpty(const Expr& value)
{
    const Column& result = value.result();
    if (result.isText() || result.isNumber())
        return Expr::compose(result, result.isText() ? "COALESCE({}, '')" : "COALESCE({}, 0)", {value});
    return Expr::compose(result, "COALESCE({}, {})", {value, result.empty()});
}

// The test must not be an absent condition, which would leave nothing after WHEN. The type comes
// from the first branch, the decimals from the finer one.
Expr when(const Expr& test, const Expr& then, const Expr& otherwise)
{
    const int decimals = std::max(then.result().decimals, otherwise.result().decimals);
    return Expr::compose(computed(then.result(), decimals), "(CASE WHEN {} THEN {} ELSE {} END)",
                         {test, then, otherwise});
}

Expr leftPart(const Expr& text, int characters)
{
    // Cutting may leave blanks at the end: three characters of "AB CD" give "AB".
    return Expr::compose(computed(text.result(), 0), "RTRIM(SUBSTR({}, 1, {}))", {text, literal(characters)});
}

Expr textLength(const Expr& text)
{
    return Expr::compose(intField("length"), "LENGTH({})", {text});
}

Expr exactProduct(const Expr& a, const Expr& b)
{
    // Decimals add up, so nothing is rounded away: 1.25 * 0.005 is 0.00625, with 2 + 3 decimals.
    Expr product = Expr::compose(computed(a.result(), a.result().decimals + b.result().decimals), "({} * {})", {a, b});
    product.m_needsExactEngine = true;
    return product;
}

// A zero divisor makes PostgreSQL fail the statement.
Expr exactQuotient(const Expr& dividend, const Expr& divisor)
{
    // PostgreSQL divides to at least the dividend's decimals, which keeps a half apart from its neighbours.
    Expr quotient = Expr::compose(computed(dividend.result(), std::max(dividend.result().decimals, Decimal::Scale)),
                                  "({} / {})", {dividend, divisor});
    quotient.m_needsExactEngine = true;
    return quotient;
}

Expr roundedTo(const Expr& number, int decimals)
{
    return Expr::compose(computed(number.result(), decimals), "ROUND({}, {})", {number, literal(decimals)});
}

Expr sum(const Expr& number)
{
    // Adding whole units keeps SQLite's floating point exact.
    const int decimals = number.result().decimals;
    // Two decimals give the unit 100, so 0.10 and 0.20 are added as 10 and 20, and 30 / 100.0 is
    // 0.3. The unit must fit a qint64, which allows 18 decimals at most.
    const Expr unit = literal(QString("1" + QString(decimals, u'0')).toLongLong());
    return Expr::aggregate(computed(number.result(), decimals), "ROUND(COALESCE(SUM(ROUND({} * {}.0)), 0) / {}.0, {})",
                           {number, unit, unit, literal(decimals)});
}

Expr exactSum(const Expr& number)
{
    Expr total = Expr::aggregate(computed(number.result(), number.result().decimals), "COALESCE(SUM({}), 0)", {number});
    total.m_needsExactEngine = true;
    return total;
}

// The result keeps the whole source column, as it is one of its values. Over no rows it is NULL,
// unlike sum().
Expr minimum(const Expr& value)
{
    return Expr::aggregate(value.result(), "MIN({})", {value});
}

Expr maximum(const Expr& value)
{
    return Expr::aggregate(value.result(), "MAX({})", {value});
}

Expr rowCount()
{
    return Expr::aggregate(intField("count"), "COUNT(*)", {});
}

} // namespace kevra
