/*
 * Spells formats as words and back through one table, and turns values into the text that is
 * shown. The type of a value is looked at before the format, so a format shapes numbers only. The
 * decimals come from the number itself, from the style or from the format, depending on the kind.
 */
#include "report/engine/value_format.h"

#include "base/text.h"
#include "report/engine/words.h"

namespace kevra {
namespace {

using Kind = ValueFormat::Kind;

constexpr Word<Kind> FormatWords[] = {
    {"number", Kind::Number}, {"quantity", Kind::Quantity}, {"price", Kind::Price}, {"amount", Kind::Amount},
    {"fixed", Kind::Fixed},   {"percent", Kind::Percent},   {"date", Kind::Date}};

bool takesDecimals(Kind kind)
{
    return kind == Kind::Fixed || kind == Kind::Percent;
}

int decimalsOf(const Decimal& number)
{
    // A number written 12.5 gives 1; one without a point gives an empty section and so 0.
    return int(number.toString().section(u'.', 1).size());
}

QString formatNumber(const Decimal& number, ValueFormat format, const ReportStyle& style)
{
    switch (format.kind) {
    case Kind::Number:
        return number.toGrouped(decimalsOf(number));
    case Kind::Quantity:
        return number.toGrouped(style.quantityDecimals);
    case Kind::Price:
        return number.toGrouped(style.priceDecimals);
    case Kind::Amount:
        return number.toGrouped(style.amountDecimals);
    case Kind::Fixed:
        return number.toGrouped(format.decimals);
    case Kind::Percent:
        return number.toGrouped(format.decimals) + u'%';
    // Plain and Date end here, so a number under a date format is still written as a number.
    default:
        return number.toString();
    }
}

} // namespace

std::optional<ValueFormat> ValueFormat::parse(const QString& word)
{
    // Just one digit is split off: "fixed2" is Fixed with 2 and "fixed" is Fixed with 0, while
    // "fixed12" leaves the unknown "fixed1" and "amount2" names a kind without decimals, so both
    // are refused.
    const bool hasDigit = !word.isEmpty() && word.back().isDigit();
    const auto kind = meaningOf(FormatWords, hasDigit ? word.chopped(1) : word);
    if (!kind || (hasDigit && !takesDecimals(*kind)))
        return {};
    return ValueFormat{*kind, hasDigit ? word.back().digitValue() : 0};
}

QString ValueFormat::word() const
{
    return wordFor(FormatWords, kind) + (takesDecimals(kind) ? QString::number(decimals) : QString());
}

QString formatValue(const Value& value, ValueFormat format, const ReportStyle& style)
{
    if (value.isText())
        return withoutTrailingBlanks(value.text());
    if (value.isDate())
        return formatDate(value.date(), style.dateFormat);
    if (value.isFlag())
        return value.flag() ? "是" : "否";
    return formatNumber(value.number(), format, style);
}

} // namespace kevra
