/*
 * Counts rental days, completes a rental period from two of its parts, and finds the latest rental
 * of items. A period goes through three small cases in the order the caller picks; a case that
 * lacks its inputs returns nothing and passes the turn on. The lookup takes two queries: rental
 * lines give each item's latest contract number, and the contracts then give the dates. Looking up
 * a single item runs through the same path.
 */
#include "frontdesk/rules/rental_period.h"

#include "schema/tables.h"
#include "store/database.h"

#include <set>

namespace kevra {

int getrentqty(QDate start, QDate end)
{
    if (!start.isValid() || !end.isValid())
        return 0;
    // The 1st to the 3rd is 2 days apart and counts as 3; an end one day before the start gives 0.
    return int(start.daysTo(end)) + 1;
}

namespace {

std::optional<RentalPeriod> countFromDates(const RentalPeriod& period)
{
    if (!period.start.isValid() || !period.end.isValid())
        return {};
    return RentalPeriod{period.start, period.end, getrentqty(period.start, period.end)};
}

std::optional<RentalPeriod> endFromStart(const RentalPeriod& period)
{
    if (!period.start.isValid() || period.days == 0)
        return {};
    // The start is itself a rental day: 3 days from the 1st end on the 3rd.
    return RentalPeriod{period.start, period.start.addDays(period.days - 1), period.days};
}

std::optional<RentalPeriod> startFromEnd(const RentalPeriod& period)
{
    if (!period.end.isValid() || period.days == 0)
        return {};
    return RentalPeriod{period.end.addDays(1 - period.days), period.end, period.days};
}

} // namespace

RentalPeriod reconciled(const RentalPeriod& period, PeriodOrder order)
{
    using Case = std::optional<RentalPeriod> (*)(const RentalPeriod&);
    // When the count is 0, the second order falls through to counting from the dates.
    const std::array<Case, 3> cases = order == PeriodOrder::DatesFirst
                                          ? std::array<Case, 3>{countFromDates, endFromStart, startFromEnd}
                                          : std::array<Case, 3>{startFromEnd, countFromDates, endFromStart};
    // The first case that applies settles the result, even if its computed date is invalid; later
    // cases are not tried then.
    for (const Case next : cases)
        if (const std::optional<RentalPeriod> found = next(period))
            return found->start.isValid() && found->end.isValid() ? *found : period;
    return period;
}

std::map<QString, LastRental> lastRentals(Database& database, const QStringList& items)
{
    std::map<QString, LastRental> found;
    if (items.isEmpty())
        return found;
    const std::vector<Value> codes(items.begin(), items.end());
    std::map<QString, QString> contractOf;
    // The sort selects the line: an item's latest end date comes first, and try_emplace ignores
    // the lines after it.
    for (const Row& line : database.rows(from(rentitem::table)
                                             .select({rentitem::goodno, rentitem::tradeno})
                                             .where(isOneOf(rentitem::goodno, codes))
                                             .orderBy({rentitem::goodno})
                                             .orderByDescending({rentitem::erdate, rentitem::tradeno})))
        contractOf.try_emplace(line[rentitem::goodno], line[rentitem::tradeno]);
    if (contractOf.empty())
        return found;
    // Items rented on one contract share its number, which the set passes to the query once.
    std::set<Value> numbers;
    for (const auto& [item, number] : contractOf)
        numbers.insert(number);
    std::map<QString, LastRental> periods;
    for (const Row& contract : database.rows(from(rent::table)
                                                 .select({rent::tradeno, rent::brdate, rent::erdate})
                                                 .where(isOneOf(rent::tradeno, {numbers.begin(), numbers.end()}))))
        periods.try_emplace(contract[rent::tradeno], LastRental{contract[rent::brdate], contract[rent::erdate]});
    for (const auto& [item, number] : contractOf) {
        if (const auto period = periods.find(number); period != periods.end())
            found.emplace(item, period->second);
    }
    return found;
}

QDate getrentdate(Database& database, const QString& goodno, RentalDate kind)
{
    const std::map<QString, LastRental> found = lastRentals(database, {goodno});
    if (found.empty())
        return {};
    const LastRental& last = found.begin()->second;
    return kind == RentalDate::Start ? last.start : last.end;
}

} // namespace kevra
