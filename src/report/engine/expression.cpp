/*
 * Parses the expressions of a layout by recursive descent and returns them as nested closures, so
 * that the text is read once and only formulas run for each row. Each rule takes its part off the
 * front of m_rest and leaves what binds tighter to the next: either, both, negation, comparison,
 * sum, product, operand. Names and functions are looked up while parsing, so an unknown function
 * is reported before the formula is ever run. content() uses the same rules for the expressions in
 * braces within a text.
 */
#include "report/engine/expression.h"

#include "base/error.h"
#include "base/text.h"
#include "report/engine/functions.h"
#include "report/engine/value_format.h"

namespace kevra {
namespace {

constexpr int DeepestNesting = 100;

Value add(const Value& a, const Value& b, const ReportStyle& style)
{
    // Text wins over arithmetic unless it is empty and stands beside another kind of value: "No" +
    // 5 gives "No5", while an empty text beside a number goes on to the addition below.
    const auto isWords = [](const Value& value) { return value.isText() && !value.text().isEmpty(); };
    if (isWords(a) || isWords(b) || (a.isText() && b.isText())) {
        const auto shown = [&](const Value& value) {
            return value.isText() ? value.text() : formatValue(value, {}, style);
        };
        return shown(a) + shown(b);
    }
    return a.isDate() ? Value(a.date().addDays(b.number().toInt())) : Value(a.number() + b.number());
}

Value subtract(const Value& a, const Value& b)
{
    // Positive if the left date is the later one: 10 March minus 1 March is 9.
    if (a.isDate())
        return b.isDate() ? Value(b.date().daysTo(a.date())) : Value(a.date().addDays(-b.number().toInt()));
    return a.number() - b.number();
}

template <class Operation>
Formula binary(Formula left, Formula right, Operation operation)
{
    // Both sides are worked out at each call, unlike those of `and` and `or`, which skip the right
    // side once the left one settles the result.
    return [=](const Place& place) { return Value(operation(left(place), right(place))); };
}

class Parser {
public:
    Parser(QStringView text, Names& names) : m_rest(text), m_names(names) {}

    Formula whole()
    {
        Formula formula = either();
        // Text left over is an error: "1 2" parses as 1 and then fails at "2".
        if (!m_rest.trimmed().isEmpty())
            fail();
        return formula;
    }

    Formula content()
    {
        Formulas pieces;
        // Each turn takes at least one character, so the loop ends. An empty text gives no pieces
        // and a formula that yields empty text.
        while (!m_rest.isEmpty())
            pieces.push_back(m_rest.startsWith(u'{') && !m_rest.startsWith(u"{{") ? insertion() : words());
        if (pieces.size() == 1)
            return pieces.front();
        return [pieces, style = &m_names.style()](const Place& place) {
            QString text;
            for (const Formula& piece : pieces) {
                const Value value = piece(place);
                text += value.isText() ? value.text() : formatValue(value, {}, *style);
            }
            return Value(text);
        };
    }

private:
    [[noreturn]] void fail() const
    {
        const QStringView rest = m_rest.trimmed();
        throw Error(rest.isEmpty() ? QString("運算式不完整") : QString("運算式在「%1」處有誤").arg(rest.left(20)));
    }

    QStringView advance(qsizetype length) { return std::exchange(m_rest, m_rest.sliced(length)).first(length); }

    template <class Test>
    QStringView advanceWhile(Test test)
    {
        return advance(std::ranges::find_if_not(m_rest, test) - m_rest.begin());
    }

    void skipBlanks()
    {
        advanceWhile([](QChar c) { return c.isSpace(); });
    }

    bool take(QStringView symbol)
    {
        // Blanks are skipped even if the symbol does not follow; operand() relies on this when it
        // looks for a quote.
        skipBlanks();
        return m_rest.startsWith(symbol) && !advance(symbol.size()).isEmpty();
    }

    void expect(QStringView symbol)
    {
        if (!take(symbol))
            fail();
    }

    QString name()
    {
        skipBlanks();
        return advanceWhile([](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.'; }).toString();
    }

    bool takeWord(QStringView word)
    {
        // The whole name is read before it is compared, so that "order" is not taken for `or`. If
        // it is another word, everything read is put back, blanks included.
        const QStringView before = m_rest;
        if (name().compare(word, Qt::CaseInsensitive) == 0)
            return true;
        m_rest = before;
        return false;
    }

    Formula words()
    {
        // A doubled opening brace stands for a single one. A closing brace outside an insertion is
        // ordinary text.
        if (m_rest.startsWith(u"{{"))
            return constant(advance(2).first(1).toString());
        return constant(advanceWhile([](QChar c) { return c != u'{'; }).toString());
    }

    Formula insertion()
    {
        expect(u"{");
        Formula formula = either();
        if (take(u":")) {
            const QString word = name();
            const auto format = ValueFormat::parse(word);
            if (!format)
                throw Error(QString("不明的格式「%1」").arg(word));
            formula = [formula, format, style = &m_names.style()](const Place& place) {
                return Value(formatValue(formula(place), *format, *style));
            };
        }
        expect(u"}");
        return formula;
    }

    Formula either()
    {
        Formula left = both();
        // The new closure captures the old `left`, so a chain groups from the left. The right side
        // is parsed now but worked out only if the left one is false.
        while (takeWord(u"or"))
            left = [left, right = both()](const Place& at) { return Value(left(at).flag() || right(at).flag()); };
        return left;
    }

    Formula both()
    {
        Formula left = negation();
        while (takeWord(u"and"))
            left = [left, right = negation()](const Place& at) { return Value(left(at).flag() && right(at).flag()); };
        return left;
    }

    Formula negation()
    {
        // Binds more loosely than a comparison: `not a = b` means `not (a = b)`.
        if (takeWord(u"not"))
            return [operand = nested(&Parser::negation)](const Place& at) { return Value(!operand(at).flag()); };
        return comparison();
    }

    Formula comparison()
    {
        using Test = bool (*)(std::partial_ordering);
        // Tried in this order, so the symbols of two characters must come first; otherwise "<="
        // would be taken as "<" and the "=" left over. Just one comparison is taken, so `a < b <
        // c` is an error unless it has parentheses.
        static constexpr std::pair<QStringView, Test> Tests[] = {
            {u"<=", std::is_lteq}, {u">=", std::is_gteq}, {u"<>", std::is_neq}, {u"!=", std::is_neq},
            {u"==", std::is_eq},   {u"=", std::is_eq},    {u"<", std::is_lt},   {u">", std::is_gt}};
        const Formula left = sum();
        for (const auto& [symbol, test] : Tests) {
            if (take(symbol))
                return binary(left, sum(), [test = test](auto&& a, auto&& b) { return test(compareValues(a, b)); });
        }
        return left;
    }

    Formula sum()
    {
        // Groups from the left: 10 - 4 - 3 is worked out as (10 - 4) - 3 and gives 3.
        for (Formula left = product();;) {
            if (take(u"+"))
                left = binary(left, product(),
                              [style = &m_names.style()](auto&& a, auto&& b) { return add(a, b, *style); });
            else if (take(u"-"))
                left = binary(left, product(), subtract);
            else
                return left;
        }
    }

    Formula product()
    {
        for (Formula left = operand();;) {
            if (take(u"*"))
                left = binary(left, operand(), [](auto&& a, auto&& b) { return a.number() * b.number(); });
            else if (take(u"/"))
                left = binary(left, operand(), [](auto&& a, auto&& b) { return a.number() / b.number(); });
            else
                return left;
        }
    }

    Formula operand()
    {
        // The minus sign takes a single operand, so -2 * 3 is (-2) * 3.
        if (take(u"-"))
            return [negated = nested(&Parser::operand)](const Place& at) { return Value(-negated(at).number()); };
        if (take(u"(")) {
            const Formula inner = nested(&Parser::either);
            expect(u")");
            return inner;
        }
        if (m_rest.startsWith(u'"') || m_rest.startsWith(u'\''))
            return quoted();
        // name() accepts digits and dots, so "12.5" arrives as one word and is tried as a number
        // before it is looked up as a name.
        const QString word = name();
        if (word.isEmpty())
            fail();
        if (const auto number = Decimal::parse(word))
            return constant(*number);
        return take(u"(") ? callFunction(word, arguments(), m_names) : m_names.find(word);
    }

    Formula quoted()
    {
        // The text runs to the next quote of the same kind and has no escapes; the other kind may
        // stand inside it. If the closing quote is missing, expect() fails.
        const QStringView quote = advance(1);
        const QString text = advanceWhile([&](QChar c) { return c != quote[0]; }).toString();
        expect(quote);
        return constant(text);
    }

    Formulas arguments()
    {
        Formulas list;
        while (!take(u")")) {
            // The opening parenthesis is already taken. A comma must be followed by another
            // argument, so `f(1,)` fails, while `f()` gives an empty list.
            if (!list.empty())
                expect(u",");
            list.push_back(nested(&Parser::either));
        }
        return list;
    }

    Formula nested(Formula (Parser::*rule)())
    {
        // The rules recurse only through here, so this bounds the stack that a text can use up:
        // level 100 is accepted, the next one throws. An exception leaves m_depth raised, which
        // does no harm because each text gets a new Parser.
        if (++m_depth > DeepestNesting)
            throw Error("運算式的層次太深");
        Formula formula = (this->*rule)();
        --m_depth;
        return formula;
    }

    QStringView m_rest;
    Names& m_names;
    int m_depth = 0;
};

} // namespace

Formula compileExpression(const QString& text, Names& names)
{
    return Parser(text, names).whole();
}

Formula compileContent(const QString& text, Names& names)
{
    return Parser(text, names).content();
}

} // namespace kevra
