/*
 * Turns dates into text and back in the four formats. parseDate tells an empty entry, which gives
 * the empty date, from an unreadable one, which gives no value.
 */
#include "base/dates.h"

#include "base/text.h"

#include <QRegularExpression>

namespace kevra {

QString datePattern(DateFormat format)
{
    switch (format) {
    case DateFormat::MonthDayYear:
        return QStringLiteral("MM/dd/yyyy");
    case DateFormat::YearMonthDay:
        return QStringLiteral("yyyy/MM/dd");
    case DateFormat::DayMonthYear:
        return QStringLiteral("dd/MM/yyyy");
    case DateFormat::Dotted:
        break;
    }
    return QStringLiteral("yyyy.MM.dd");
}

QString formatDate(QDate date, DateFormat format)
{
    return date.isValid() ? date.toString(datePattern(format)) : QString();
}

std::optional<QDate> parseDate(const QString& text, DateFormat format)
{
    if (isBlank(text))
        return QDate();

    // The (?| group numbers both alternatives alike, so the captures mean the same with or without
    // separators. Without them month and day need two digits; with them one is enough, as in
    // 2024/3/1.
    static const QRegularExpression yearFirst(R"(^(\d{4})(?|(\d\d)(\d\d)|\D(\d\d?)\D(\d\d?))$)");
    static const QRegularExpression yearLast(R"(^(?|(\d\d)(\d\d)|(\d\d?)\D(\d\d?)\D)(\d{4})$)");
    const bool startsWithYear = format == DateFormat::Dotted || format == DateFormat::YearMonthDay;
    const auto match = (startsWithYear ? yearFirst : yearLast).match(text.trimmed());
    const auto number = [&](int group) { return match.captured(group).toInt(); };

    // Without a match the captures are empty and read as 0, which makes an invalid date that is
    // refused below.
    const QDate date = startsWithYear                       ? QDate(number(1), number(2), number(3))
                       : format == DateFormat::MonthDayYear ? QDate(number(3), number(1), number(2))
                                                            : QDate(number(3), number(2), number(1));
    if (!date.isValid() || date.year() < 1000)
        return {};
    return date;
}

int taiwanYear(QDate date)
{
    // 2024 becomes 113; 1911 and earlier give zero or less.
    return date.year() - 1911;
}

} // namespace kevra
