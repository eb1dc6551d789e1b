#include "store/field_width.h"

#include <QRegularExpression>

namespace kevra {

Refusal tooWide(const QString& caption, const Column& column, const Value& value)
{
    // "庫     別" and "數量:" as the clerk reads them in a sentence.
    QString name = caption;
    name.remove(u' ').remove(u'\u3000');
    while (name.endsWith(u':') || name.endsWith(u'\uff1a'))
        name.chop(1);
    const bool isNegative = value.isNumber() && value.number().isNegative();
    const std::optional<Decimal> limit = isNegative ? column.smallest() : column.largest();
    return Refusal(QString("%1%2只能是 %3,請重新輸入")
                       .arg(name.isEmpty() ? QString("此欄") : "「" + name + "」", isNegative ? "最小" : "最大",
                            limit ? limit->toString(column.decimals) : QString()),
                   Refusal::Tone::Stop);
}

void checkWidth(const QString& caption, const Column& column, const Value& value)
{
    if (!column.holds(value))
        throw tooWide(caption, column, value);
}

Decimal typedFigure(const QString& caption, const Column& column, const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return Decimal();
    const std::optional<Decimal> figure = Decimal::parse(text);
    static const QRegularExpression digits(R"(^-?\d+(\.\d*)?$)");
    // Only more digits than any number holds are a figure too wide; anything else is no number at all.
    if (!figure && text.contains(digits))
        throw tooWide(caption, column, text.startsWith(u'-') ? Decimal(-1) : Decimal(1));
    if (!figure) {
        const QString shown = text.size() > 12 ? text.left(12) + "…" : text;
        throw Refusal(QString("「%1」不是數字,此欄只能輸入數字").arg(shown), Refusal::Tone::Stop);
    }
    checkWidth(caption, column, *figure);
    return *figure;
}

} // namespace kevra
