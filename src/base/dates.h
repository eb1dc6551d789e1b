#pragma once

#include <QDate>

#include <optional>

namespace kevra {

// The empty date is QDate(): it sorts before every other and shows as blank.

enum class DateFormat {
    Dotted,       ///< 2024.03.01
    MonthDayYear, ///< 03/01/2024
    YearMonthDay, ///< 2024/03/01
    DayMonthYear, ///< 01/03/2024
};

/// The pattern as QDate writes it, such as "yyyy.MM.dd".
QString datePattern(DateFormat format);
QString formatDate(QDate date, DateFormat format);
/// Reads eight digits, or three numbers with anything between them. A blank text is the empty date.
std::optional<QDate> parseDate(const QString& text, DateFormat format);
int taiwanYear(QDate date);

} // namespace kevra
