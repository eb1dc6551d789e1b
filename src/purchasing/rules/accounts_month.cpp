/*
 * Works out the accounts month of a date from the supplied closing day, writing the year in Taiwan
 * or western form as the settings say.
 */
#include "purchasing/rules/accounts_month.h"

#include "purchasing/rules/purchase_settings.h"

namespace kevra {

namespace {

constexpr int February = 2;
/// Leap years too, so that 29 February belongs to March.
constexpr int LastClosingDayOfFebruary = 28;

} // namespace

QString getdebtm(const Settings& settings, int closingDay, QDate date)
{
    if (date.month() == February)
        closingDay = std::min(closingDay, LastClosingDayOfFebruary);
    // With closing day 25, 26 December 2024 gives "202501": addMonths carries the year.
    const QDate month = closingDay > 0 && date.day() > closingDay ? date.addMonths(1) : date;
    const int year = accountsMonthsInTaiwanYears(settings) ? taiwanYear(month) : month.year();
    return QString::asprintf("%04d%02d", year, month.month());
}

} // namespace kevra
