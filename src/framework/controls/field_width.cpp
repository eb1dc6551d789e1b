/*
 * Builds the refusal for a value too large for its column and throws it when the column cannot
 * hold what it is given.
 */
#include "framework/controls/field_width.h"

namespace kevra {

Refusal tooWide(const QString& caption, const Column& column)
{
    // "庫     別" and "數量:" as the clerk reads them in a sentence.
    QString name = caption;
    // Blanks go first, so that a colon with a blank after it is still found at the end.
    name.remove(u' ').remove(u'\u3000');
    while (name.endsWith(u':') || name.endsWith(u'\uff1a'))
        name.chop(1);
    const std::optional<Decimal> largest = column.largest();
    return Refusal(QString("%1最大只能是 %2,請重新輸入")
                       .arg(name.isEmpty() ? QString("此欄") : "「" + name + "」",
                            largest ? largest->toString(column.decimals) : QString()),
                   Refusal::Tone::Stop);
}

void checkWidth(const QString& caption, const Column& column, const Value& value)
{
    if (!column.holds(value))
        throw tooWide(caption, column);
}

} // namespace kevra
