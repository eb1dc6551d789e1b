#pragma once

#include "store/table.h"

#include <QList>

namespace kevra {

/// A piece of SQL that means the same on both engines. Names come from the schema, values travel as parameters.
///
///     rent::ctmno == customer && between(rent::datadate, from, to)
///
/// Products and quotients are exact only where the engine computes decimals exactly, so an expression that holds one
/// says so, and the store refuses to run it elsewhere.
class Expr {
public:
    /// No condition: `&&`, `||` and where() pass over it.
    Expr() = default;
    Expr(const Column& column);
    template <std::convertible_to<Value> T>
    Expr(const T& value)
    {
        setParameter(value);
    }

    /// For the store's own helpers: each "{}" in the pattern takes the next part.
    static Expr compose(const Column& result, std::string_view pattern, const std::vector<Expr>& parts);
    static Expr aggregate(const Column& result, std::string_view pattern, const std::vector<Expr>& parts);
    static Expr joined(const std::vector<Expr>& parts, std::string_view separator);
    static Expr name(std::string_view schemaName);

    /// The column under which a query delivers it.
    Expr as(const Column& column) const;

    bool isNothing() const { return m_sql.isEmpty(); }
    bool isAggregate() const { return m_aggregate; }
    /// Whether it holds a product or quotient, which only an engine that computes decimals exactly may run.
    bool needsExactEngine() const { return m_needsExactEngine; }
    const QString& sql() const { return m_sql; }
    const QList<Value>& parameters() const { return m_parameters; }
    const Column& result() const { return m_result; }

private:
    friend class Query;
    friend Expr exactProduct(const Expr& a, const Expr& b);
    friend Expr exactQuotient(const Expr& dividend, const Expr& divisor);
    friend Expr exactSum(const Expr& number);
    void setParameter(const Value& value);

    QString m_sql;
    QList<Value> m_parameters;
    Column m_result;
    bool m_aggregate = false;
    bool m_needsExactEngine = false;
};

template <class T>
concept SqlTerm = std::derived_from<T, Column> || std::same_as<T, Expr>;
template <class A, class B>
concept SqlTerms = (SqlTerm<A> || SqlTerm<B>)&&std::convertible_to<A, Expr>&& std::convertible_to<B, Expr>;

namespace detail {
Expr compare(const Expr& a, std::string_view relation, const Expr& b);
Expr arithmetic(const Expr& a, std::string_view sign, const Expr& b);
} // namespace detail

// clang-format off
template <class A, class B> requires SqlTerms<A, B> Expr operator==(const A& a, const B& b) { return detail::compare(a, "=", b); }
template <class A, class B> requires SqlTerms<A, B> Expr operator!=(const A& a, const B& b) { return detail::compare(a, "<>", b); }
template <class A, class B> requires SqlTerms<A, B> Expr operator<(const A& a, const B& b) { return detail::compare(a, "<", b); }
template <class A, class B> requires SqlTerms<A, B> Expr operator<=(const A& a, const B& b) { return detail::compare(a, "<=", b); }
template <class A, class B> requires SqlTerms<A, B> Expr operator>(const A& a, const B& b) { return detail::compare(a, ">", b); }
template <class A, class B> requires SqlTerms<A, B> Expr operator>=(const A& a, const B& b) { return detail::compare(a, ">=", b); }
template <class A, class B> requires SqlTerms<A, B> Expr operator+(const A& a, const B& b) { return detail::arithmetic(a, "+", b); }
template <class A, class B> requires SqlTerms<A, B> Expr operator-(const A& a, const B& b) { return detail::arithmetic(a, "-", b); }
// clang-format on

Expr operator&&(const Expr& a, const Expr& b);
Expr operator||(const Expr& a, const Expr& b);
Expr operator!(const Expr& condition);

/// Both ends included.
Expr between(const Expr& value, const Expr& low, const Expr& high);
/// The same for codes, where a blank end means no limit.
Expr inCodeRange(const Expr& code, const QString& first, const QString& last);
/// As far as the shorter code reaches, as report queries compare: up to "C1" also takes "C10", and a blank end is no
/// limit. The codes that begin with the end are found as beginsWith() finds them.
Expr inCodeRangeUpToPrefix(const Expr& code, const QString& first, const QString& last);
Expr isOneOf(const Expr& value, const std::vector<Value>& choices);
// Upper and lower case differ, and "%" and "_" are ordinary characters. A blank text is no condition.
Expr beginsWith(const Expr& text, const QString& start);
Expr contains(const Expr& text, const QString& part);
/// "%" stands for any run of characters and "_" for any one; upper and lower case differ.
Expr matchesPattern(const Expr& text, const QString& pattern);
/// With 0 written into the statement rather than passed, so that it can match the condition of a partial index.
Expr isNonZero(const Expr& number);
/// Equality, but no condition while the wanted value is empty: the criterion where blank means all.
Expr equalsUnlessBlank(const Expr& value, const Value& wanted);

Expr rowId(const Table& table);
/// `value` of the first row whose `key` equals `wanted`, or empty. Unlike a join it never repeats or drops a row.
Expr lookup(const Column& value, const Column& key, const Expr& wanted);
/// The empty value in place of the NULL that a left join gives; needed only inside conditions and arithmetic.
Expr orEmpty(const Expr& value);
Expr when(const Expr& condition, const Expr& then, const Expr& otherwise);
/// The first characters of a text.
Expr leftPart(const Expr& text, int characters);
Expr textLength(const Expr& text);

/// Only for an engine that computes decimals exactly (`Database::computesExactly()`). A quotient is worked out to at
/// least its dividend's decimals, so that rounding it rounds the true quotient.
Expr exactProduct(const Expr& a, const Expr& b);
Expr exactQuotient(const Expr& dividend, const Expr& divisor);
/// Halves go away from zero.
Expr roundedTo(const Expr& number, int decimals);

/// Exact, and 0 over no rows.
Expr sum(const Expr& number);
/// As sum(), where the engine computes exactly: without the whole units that keep SQLite exact, which cost the
/// server a product and a rounding for each row.
Expr exactSum(const Expr& number);
Expr minimum(const Expr& value);
Expr maximum(const Expr& value);
Expr rowCount();

} // namespace kevra
