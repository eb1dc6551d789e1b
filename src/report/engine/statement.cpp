/*
 * Splits a layout line into its keyword and parts, and the part with the options into words.
 * Readers take out the words they know, each with its own meaning, and finish() throws on what
 * remains. A word is gone once taken, so where two readers would accept the same word, the first
 * to ask gets it. What follows `when` is kept whole as a condition and not split.
 */
#include "report/engine/statement.h"

#include "report/engine/layout_words.h"

#include <QColor>

namespace kevra {
namespace {

constexpr double LargestNumber = 5000;
constexpr double SmallestFont = 2;

std::optional<double> readNumber(const QString& word)
{
    bool ok = false;
    const double number = word.toDouble(&ok);
    return ok && number >= 0 && number <= LargestNumber ? std::optional(number) : std::nullopt;
}

/// Blanks inside brackets or quotes do not end a word.
qsizetype wordLength(QStringView text)
{
    // `total=if(a, b) 12` gives a first word of 14 characters, since the blank after the comma is
    // inside brackets. Brackets within quotes are not counted, and an unclosed quote makes the
    // rest one word.
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull())
            quote = c == quote ? QChar() : quote;
        else if (c == u'"' || c == u'\'')
            quote = c;
        else if (c.isSpace() && depth == 0)
            return i;
        else
            depth += (c == u'(') - (c == u')');
    }
    return text.size();
}

QString unquoted(const QString& text)
{
    return text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"') ? text.mid(1).chopped(1) : text;
}

} // namespace

Options::Options(const QString& text)
{
    // `12 size=8 when qty > 0` gives the words `12` and `size=8` and the condition `qty > 0`. The
    // text is trimmed before each round, so every word has at least one character and the loop
    // ends.
    for (QStringView rest = QStringView(text).trimmed(); !rest.isEmpty();) {
        const QStringView word = rest.first(wordLength(rest));
        rest = rest.sliced(word.size()).trimmed();
        // A `when` with nothing after it stays an ordinary word, which finish() then refuses.
        if (word.compare(u"when", Qt::CaseInsensitive) == 0 && !rest.isEmpty()) {
            m_condition = rest.toString();
            break;
        }
        m_words << word.toString();
    }
}

bool Options::take(const QString& word)
{
    // Removes every copy, so a bare word written twice does no harm. takeValue() removes only the
    // first match, and a second `size=` is left for finish() to refuse.
    return m_words.removeIf([&](const QString& own) { return own.compare(word, Qt::CaseInsensitive) == 0; }) > 0;
}

std::optional<QString> Options::takeValue(const QString& name)
{
    return takeFirst([&](const QString& word) {
        return word.startsWith(name + u'=', Qt::CaseInsensitive) ? std::optional(word.mid(name.size() + 1))
                                                                 : std::nullopt;
    });
}

std::optional<double> Options::takeNumber()
{
    return takeFirst(readNumber);
}

double Options::requireNumber()
{
    if (const auto number = takeNumber())
        return *number;
    throw Error(QString("缺少數字(0 至 %1)").arg(LargestNumber));
}

std::optional<double> Options::takeNumber(const QString& name)
{
    const auto value = takeValue(name);
    if (value && !readNumber(*value))
        throw Error(QString("%1= 之後須為數字").arg(name));
    return value ? readNumber(*value) : std::nullopt;
}

std::optional<QRgb> Options::takeColour(const QString& name)
{
    const auto value = takeValue(name);
    if (value && !QColor::isValidColorName(*value))
        throw Error(QString("不明的顏色「%1」").arg(*value));
    return value ? std::optional(QColor(*value).rgb()) : std::nullopt;
}

void Options::applyTo(Element& element)
{
    // Most settings keep the element's present value when no option names them, so defaults must
    // be set beforehand. The once key, once, dashed and the condition are replaced in any case.
    element.font.family = take(FamilyWords).value_or(element.font.family);
    element.font.size = float(std::max(SmallestFont, takeNumber("size").value_or(element.font.size)));
    // `|=` evaluates its right side even when the font is bold already, so the word is taken and
    // finish() does not trip over it.
    element.font.bold |= take("bold");
    element.align = take(AlignWords).value_or(element.align);
    element.fit = take(FitWords).value_or(element.fit);
    element.format = takeFirst(ValueFormat::parse).value_or(element.format);
    element.blankWhenZero |= take("nozero");
    element.whenBlank = unquoted(takeValue("empty").value_or(element.whenBlank));
    element.onceKey = takeValue("once").value_or(QString());
    // take() stands first so that a bare `once` is removed even beside `once=key`. A key alone
    // also turns it on.
    element.once = take("once") || !element.onceKey.isEmpty();
    element.colour = takeColour("color").value_or(element.colour);
    element.fill = takeColour("fill").value_or(element.fill);
    element.stroke = takeNumber("stroke").value_or(element.stroke);
    element.dashed = take("dashed");
    element.symbology = take(SymbologyWords).value_or(element.symbology);
    element.when = takeCondition();
}

void Options::finish() const
{
    // Names the first word left over, or `when` if only a condition was not taken.
    if (!m_words.isEmpty() || !m_condition.isEmpty())
        throw Error(QString("不明的選項「%1」").arg(m_words.value(0, "when")));
}

Statement Statement::read(const QString& text, int line)
{
    const auto keywordEnd = std::ranges::find_if(text, [](QChar c) { return c.isSpace() || c == u'|'; });
    // Parts begin with one empty text, so a keyword alone still has a part 0. `Note a\|b | 8`
    // gives the keyword `note` and the parts `a|b` and `8`.
    Statement statement{text.first(keywordEnd - text.begin()).toLower(), {QString()}, line};
    for (auto c = keywordEnd; c != text.end(); ++c) {
        // Only a backslash, a bar or an `n` can be escaped. Before another character, or at the
        // end of the line, the backslash is kept as it is.
        const bool isEscape = *c == u'\\' && c + 1 != text.end() && QStringView(u"\\|n").contains(c[1]);
        if (isEscape)
            statement.parts.last() += *++c == u'n' ? QChar(u'\n') : *c;
        else if (*c == u'|')
            statement.parts << QString();
        else
            statement.parts.last() += *c;
    }
    for (QString& part : statement.parts)
        part = part.trimmed();
    return statement;
}

QString Statement::escaped(QString part)
{
    // Backslashes go first, or those put before bars and line ends would be doubled in their turn.
    return part.replace("\\", "\\\\").replace("|", "\\|").replace("\n", "\\n");
}

QString Statement::required(int index) const
{
    if (part(index).isEmpty())
        throw Error(QString("%1 缺少第 %2 段").arg(keyword).arg(index + 1));
    return parts[index];
}

Options Statement::options(int index) const
{
    // Options are the last part, so a further part is an error and not silently dropped.
    allowParts(index + 1);
    return Options(part(index));
}

void Statement::allowParts(int count) const
{
    if (parts.size() > count)
        throw Error(QString("%1 最多只有 %2 段").arg(keyword).arg(count));
}

} // namespace kevra
