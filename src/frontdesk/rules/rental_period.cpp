#include "frontdesk/rules/rental_period.h"

#include "schema/tables.h"
#include "store/database.h"

namespace kevra {

int getrentqty(QDate start, QDate end)
{
    if (!start.isValid() || !end.isValid())
        return 0;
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
    const std::array<Case, 3> cases = order == PeriodOrder::DatesFirst
                                          ? std::array<Case, 3>{countFromDates, endFromStart, startFromEnd}
                                          : std::array<Case, 3>{startFromEnd, countFromDates, endFromStart};
    for (const Case next : cases)
        if (const std::optional<RentalPeriod> found = next(period))
            return found->start.isValid() && found->end.isValid() ? *found : period;
    return period;
}

QDate getrentdate(Database& database, const QString& goodno, RentalDate kind)
{
    const std::optional<Row> latest = database.first(from(rentitem::table)
                                                         .select({rentitem::tradeno})
                                                         .where(rentitem::goodno == goodno)
                                                         .orderByDescending({rentitem::erdate, rentitem::tradeno}));
    if (!latest)
        return {};
    const std::optional<Row> contract = database.find(rent::tradeno, (*latest)[rentitem::tradeno]);
    if (!contract)
        return {};
    return kind == RentalDate::Start ? (*contract)[rent::brdate] : (*contract)[rent::erdate];
}

} // namespace kevra
