/*
 * Provides the functions that expressions can call, in two tables. Those in Functions work on
 * argument values at one place; those in Aggregates receive the argument formulas themselves and
 * can run them over a span of rows. callFunction() picks the entry and checks the number of
 * arguments while the expression is compiled, and returns the formula that is run later. The sums
 * keep their last result inside the formula, to be used again or carried on. compareValues() holds
 * the order that min and max share with the comparison operators.
 */
#include "report/engine/functions.h"

#include "base/capital_numerals.h"
#include "base/error.h"
#include "report/engine/value_format.h"

#include <set>

namespace kevra {
namespace {

constexpr int Any = 99;
constexpr int WidestPadding = 100;

/// The arguments of one call, each worked out only when it is asked for.
struct Call {
    const Formulas& arguments;
    const Place& place;
    const ReportStyle& style;

    int size() const { return int(arguments.size()); }
    // An argument that was not given reads as an empty value; `if` without a third argument and
    // `choose` with too high a number depend on this. Nothing is stored, so each access runs the
    // argument's formula again.
    Value operator[](int i) const { return i >= 0 && i < size() ? arguments[i](place) : Value(); }
    Decimal number(int i) const { return (*this)[i].number(); }
    // Negative numbers become 0, so lengths and positions taken from here need no further check.
    int count(int i) const { return std::max(0, number(i).toInt()); }
    QDate date(int i) const { return (*this)[i].date(); }
    // The value's own text, for separators and search texts; text() below formats the value in the
    // report's style instead.
    QString raw(int i) const { return (*this)[i].text(); }
    QString text(int i) const { return formatValue((*this)[i], {}, style); }
};

template <class Body>
struct Function {
    const char* name;
    int fewest;
    int most;
    Body body;
};

Value extreme(const Call& call, bool (*beats)(std::partial_ordering))
{
    Value best = call[0];
    for (int i = 1; i < call.size(); ++i) {
        // The tests passed in are strict, so of equal values the first one stays.
        if (const Value value = call[i]; beats(compareValues(value, best)))
            best = value;
    }
    return best;
}

Value join(const Call& call)
{
    QStringList texts;
    for (int i = 1; i < call.size(); ++i)
        texts << call.text(i);
    // Empty texts go before joining, so that no separator is doubled: join("-", "a", "", "b")
    // gives "a-b". Argument 0 is the separator.
    texts.removeAll(QString());
    return texts.join(call.raw(0));
}

Value either(const Call& call)
{
    int i = 0;
    // Stops at the last argument without testing it, so that one is returned even if it is empty.
    while (i < call.size() - 1 && call[i].isEmpty())
        ++i;
    return call[i];
}

Value range(const Call& call)
{
    const QString from = call.text(0);
    const QString to = call.text(1);
    // Also covers two empty ends, which give an empty text without any mark.
    if (from == to)
        return from;
    return from.isEmpty() ? to + " 止" : to.isEmpty() ? from + " 起" : from + " ～ " + to;
}

Value format(const Call& call)
{
    // The name of the format is itself an expression, so an unknown one is noticed only when the
    // formula runs, unlike a format after a colon.
    if (const auto format = ValueFormat::parse(call.text(1)))
        return formatValue(call[0], *format, call.style);
    throw Error(QString("不明的格式「%1」").arg(call.text(1)));
}

Value partOfDate(const Call& call, int part)
{
    // The caller has already worked out `part`, which means nothing for an invalid date; an empty
    // value takes its place.
    return call.date(0).isValid() ? Value(part) : Value();
}

// Names must be in lower case, as find() compares them with a name it has lowered. `choose` counts
// its choices from 1: choose(2, "a", "b") gives "b". `mod` takes the sign of its first argument,
// so mod(-7, 3) is -1. `mid` counts characters from 1 and runs to the end without a length:
// mid("abcdef", 2, 3) gives "bcd".
constexpr Function<Value (*)(const Call&)> Functions[] = {
    {"if", 2, 3, [](const Call& c) { return c[c[0].flag() ? 1 : 2]; }},
    {"choose", 2, Any, [](const Call& c) { return c.count(0) > 0 ? c[c.count(0)] : Value(); }},
    {"either", 2, Any, either},
    {"empty", 1, 1, [](const Call& c) -> Value { return c[0].isEmpty(); }},
    {"round", 1, 2, [](const Call& c) -> Value { return c.number(0).rounded(std::min(c.count(1), Decimal::Scale)); }},
    {"money", 1, 1, [](const Call& c) -> Value { return c.number(0).rounded(c.style.amountDecimals); }},
    {"int", 1, 1, [](const Call& c) -> Value { return c.number(0).truncated(); }},
    {"abs", 1, 1, [](const Call& c) -> Value { return c.number(0).abs(); }},
    {"mod", 2, 2,
     [](const Call& c) -> Value { return c.number(0) - (c.number(0) / c.number(1)).truncated() * c.number(1); }},
    {"ratio", 2, 2,
     [](const Call& c) -> Value { return c.number(1).isZero() ? Decimal() : c.number(0) / c.number(1); }},
    {"min", 2, Any, [](const Call& c) { return extreme(c, std::is_lt); }},
    {"max", 2, Any, [](const Call& c) { return extreme(c, std::is_gt); }},
    {"number", 1, 1, [](const Call& c) -> Value { return c.number(0); }},
    {"text", 1, 1, [](const Call& c) -> Value { return c.text(0); }},
    {"format", 2, 2, format},
    {"capital", 1, 1, [](const Call& c) -> Value { return capitalAmount(c.number(0)); }},
    {"zeros", 2, 2,
     [](const Call& c) -> Value { return c.text(0).rightJustified(std::min(c.count(1), WidestPadding), u'0'); }},
    {"trim", 1, 1, [](const Call& c) -> Value { return c.text(0).trimmed(); }},
    {"upper", 1, 1, [](const Call& c) -> Value { return c.text(0).toUpper(); }},
    {"lower", 1, 1, [](const Call& c) -> Value { return c.text(0).toLower(); }},
    {"len", 1, 1, [](const Call& c) -> Value { return c.text(0).size(); }},
    {"left", 2, 2, [](const Call& c) -> Value { return c.text(0).left(c.count(1)); }},
    {"right", 2, 2, [](const Call& c) -> Value { return c.text(0).right(c.count(1)); }},
    {"mid", 2, 3,
     [](const Call& c) -> Value { return c.text(0).mid(std::max(0, c.count(1) - 1), c.size() > 2 ? c.count(2) : -1); }},
    {"contains", 2, 2, [](const Call& c) -> Value { return c.text(0).contains(c.raw(1)); }},
    {"replace", 3, 3, [](const Call& c) -> Value { return c.text(0).replace(c.raw(1), c.raw(2)); }},
    {"join", 2, Any, join},
    {"labelled", 2, 2, [](const Call& c) { return c[1].isEmpty() ? Value() : Value(c.raw(0) + c.text(1)); }},
    {"range", 2, 2, range},
    {"year", 1, 1, [](const Call& c) { return partOfDate(c, c.date(0).year()); }},
    {"rocyear", 1, 1, [](const Call& c) { return partOfDate(c, taiwanYear(c.date(0))); }},
    {"month", 1, 1, [](const Call& c) { return partOfDate(c, c.date(0).month()); }},
    {"day", 1, 1, [](const Call& c) { return partOfDate(c, c.date(0).day()); }},
};

Decimal sumOver(const Formula& term, const Place& place, RowSpan rows)
{
    Decimal sum;
    // Only the row changes; the term still sees the scope and page of the place that asks. An
    // empty span gives 0.
    for (int row = rows.begin; row < rows.end; ++row)
        sum += term(place.at(row)).number();
    return sum;
}

Decimal sumOnceOver(const Formula& term, const Formula& key, const Place& place, RowSpan rows)
{
    Decimal sum;
    std::set<Value> seen;
    for (int row = rows.begin; row < rows.end; ++row) {
        // The first row with a key counts, and the term is not worked out for later ones: keys A,
        // A, B with terms 5, 5, 3 give 8.
        if (seen.insert(key(place.at(row))).second)
            sum += term(place.at(row)).number();
    }
    return sum;
}

/// Works a sum out once for each span, however many rows ask for it.
Formula remembered(std::function<Decimal(const Place&)> sum)
{
    // Held by pointer because a std::function copies its closure, and the copies are to share one
    // result. Only the last span is remembered, so a formula asked for two scopes in turn adds up
    // anew each time.
    auto last = std::make_shared<std::optional<std::pair<RowSpan, Decimal>>>();
    return [sum, last](const Place& place) {
        if (!*last || (*last)->first != place.scope)
            *last = {place.scope, sum(place)};
        return Value((*last)->second);
    };
}

Formula sum(const Formula& term)
{
    return remembered([term](const Place& place) { return sumOver(term, place, place.scope); });
}

Formula sumOnce(const Formula& term, const Formula& key)
{
    return remembered([term, key](const Place& place) { return sumOnceOver(term, key, place, place.scope); });
}

Formula count(const Formulas& arguments, int)
{
    // Without a test no row has to be visited; the length of the scope is the count.
    if (arguments.empty())
        return [](const Place& place) { return Value(place.scope.end - place.scope.begin); };
    return sum([test = arguments[0]](const Place& place) { return Value(test(place).flag()); });
}

Formula overall(const Formulas& arguments, int rowCount)
{
    // Takes the place by value, so the wider scope holds only for the inner formula. `innermost`
    // stays as it was, so `running` inside it still restarts with each group.
    return [inner = arguments[0], rowCount](Place place) {
        place.scope = {0, rowCount};
        return inner(place);
    };
}

Formula running(const Formulas& arguments, int)
{
    auto state = std::make_shared<std::pair<RowSpan, Decimal>>();
    return [term = arguments[0], state](const Place& place) {
        auto& [done, sum] = *state;
        // From the start of the innermost group through the current row, but not beyond the
        // group's end.
        const RowSpan wanted{place.innermost.begin, std::min(place.row + 1, place.innermost.end)};
        // Starts over in another group or when asked for an earlier row than last time, as happens
        // when the report is laid out a second time. Otherwise only the new rows are added: in a
        // group from row 10, a call at row 12 after one at row 11 adds row 12 alone.
        if (done.begin != wanted.begin || done.end > wanted.end)
            *state = {{wanted.begin, wanted.begin}, {}};
        sum += sumOver(term, place, {done.end, wanted.end});
        done = wanted;
        return Value(sum);
    };
}

constexpr Function<Formula (*)(const Formulas&, int rowCount)> Aggregates[] = {
    {"sum", 1, 1, [](const Formulas& a, int) { return sum(a[0]); }},
    {"sumonce", 2, 2, [](const Formulas& a, int) { return sumOnce(a[0], a[1]); }},
    {"count", 0, 1, count},
    {"countonce", 1, 1, [](const Formulas& a, int) { return sumOnce(constant(1), a[0]); }},
    {"overall", 1, 1, overall},
    {"running", 1, 1, running},
};

template <class Body, size_t N>
Body find(const Function<Body> (&functions)[N], const QString& name, int arguments)
{
    for (const auto& function : functions) {
        if (name.toLower() != function.name)
            continue;
        // A known name with the wrong number of arguments throws here; null means that the name is
        // not in this table, and the caller goes on to the next.
        if (arguments < function.fewest || arguments > function.most)
            throw Error(QString("函數 %1 的引數個數不對").arg(name));
        return function.body;
    }
    return nullptr;
}

} // namespace

Formula callFunction(const QString& name, const Formulas& arguments, const Names& names)
{
    if (const auto aggregate = find(Aggregates, name, int(arguments.size())))
        return aggregate(arguments, names.rowCount());
    const auto body = find(Functions, name, int(arguments.size()));
    if (!body)
        throw Error(QString("不明的函數「%1」").arg(name));
    // The closure owns the arguments, and the Call made from them only refers to them while the
    // body runs. The style is held by pointer, so it must outlive the formula.
    return [body, arguments, style = &names.style()](const Place& place) { return body({arguments, place, *style}); };
}

std::partial_ordering compareValues(const Value& a, const Value& b)
{
    // One date is enough to compare both sides as dates, and two texts compare by character code,
    // with regard to case. Any other pair compares as numbers. So the text "10" comes before the
    // text "9", but 10 comes after 9.
    if (a.isDate() || b.isDate())
        return a.date().toJulianDay() <=> b.date().toJulianDay();
    if (a.isText() && b.isText())
        return a.text().compare(b.text()) <=> 0;
    return a.number() <=> b.number();
}

} // namespace kevra
