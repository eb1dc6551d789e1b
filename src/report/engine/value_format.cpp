#include "report/engine/value_format.h"

#include "base/error.h"
#include "base/text.h"
#include "report/engine/words.h"

namespace kevra {
namespace {

using Kind = ValueFormat::Kind;

constexpr Word<Kind> FormatWords[] = {
    {"number", Kind::Number}, {"quantity", Kind::Quantity}, {"price", Kind::Price}, {"amount", Kind::Amount},
    {"fixed", Kind::Fixed},   {"percent", Kind::Percent},   {"date", Kind::Date}};

constexpr QStringView CapitalDigits = u"零壹貳參肆伍陸柒捌玖";

bool takesDecimals(Kind kind)
{
    return kind == Kind::Fixed || kind == Kind::Percent;
}

int decimalsOf(const Decimal& number)
{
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
    default:
        return number.toString();
    }
}

QString capitalWhole(const QString& digits)
{
    constexpr QStringView Places = u" 拾佰仟";
    constexpr QStringView Myriads = u" 萬億兆";
    if (digits.size() > Places.size() * Myriads.size())
        throw Error("金額太大,無法轉為大寫");
    QString words;
    bool zeroPending = false;
    bool myriadUsed = false;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const qsizetype power = digits.size() - 1 - i;
        const int digit = digits[i].digitValue();
        if (digit != 0) {
            if (zeroPending)
                words += CapitalDigits[0];
            words.append(CapitalDigits[digit]).append(Places[power % 4]);
            myriadUsed = true;
        }
        zeroPending = digit == 0;
        if (power % 4 == 0 && std::exchange(myriadUsed, false))
            words += Myriads[power / 4];
    }
    return words.isEmpty() ? QString(CapitalDigits[0]) : words.remove(u' ');
}

} // namespace

std::optional<ValueFormat> ValueFormat::parse(const QString& word)
{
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

QString capitalAmount(Decimal amount)
{
    const QString digits = amount.abs().toString(2);
    const int dimes = digits[digits.size() - 2].digitValue();
    const int cents = digits.back().digitValue();
    QString words = (amount.rounded(2).isNegative() ? "負" : "") + capitalWhole(digits.chopped(3)) + "元";
    if (dimes != 0 || cents != 0)
        words.append(CapitalDigits[dimes]).append(dimes != 0 ? "角" : "");
    return cents != 0 ? words + CapitalDigits[cents] + "分" : words + "整";
}

} // namespace kevra
