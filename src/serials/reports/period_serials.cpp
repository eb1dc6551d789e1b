/*
 * Builds one query over the serial records for three period reports. The ranges and filters at the
 * top apply to all of them; the period then adds its layout and sort order, and the finished query
 * runs once at the end.
 */
#include "serials/reports/period_serials.h"

#include "shell/context.h"

namespace kevra {

Report periodSerials(Context& context, const Row& criteria, SerialPeriod period)
{
    using namespace serial_period;
    const auto text = [&](const Field<QString>& criterion) { return criteria[criterion].trimmed(); };
    // Two of the three periods range over the purchase date. The range of warranty ends is a
    // separate filter below and applies whatever the period.
    const Field<QDate> dated = period == SerialPeriod::Entered ? pdsn::datadate : pdsn::buydate;
    Query serials = from(pdsn::table)
                        .where(between(dated, criteria[firstDate], criteria[lastDate]))
                        // The query compares a trimmed number over its length: up to "S1" also takes "S10".
                        .where(inCodeRangeUpToPrefix(pdsn::sno, text(firstSerial), text(lastSerial)))
                        .where(between(pdsn::wddate, criteria[firstWarranty], criteria[lastWarranty]))
                        .where(equalsUnlessBlank(pdsn::goodno, text(item)))
                        .where(equalsUnlessBlank(pdsn::lotno, text(lot)))
                        .where(equalsUnlessBlank(pdsn::mchno1, text(part1)))
                        .where(equalsUnlessBlank(pdsn::mchno2, text(part2)))
                        .where(contains(pdsn::ctmname, text(customerName)))
                        .where(contains(pdsn::size1, text(type)))
                        .where(contains(pdsn::model, text(brand)));
    QString layout;
    switch (period) {
    case SerialPeriod::Entered:
        layout = "rpdaysn";
        // Only this report filters by place; with the other periods a place in the criteria has no
        // effect. Order 2 sorts by serial, any other value by entry date.
        serials = serials.where(contains(pdsn::pstocks, text(place)))
                      .orderBy({criteria[order] == 2 ? Expr(pdsn::sno) : Expr(pdsn::datadate)});
        break;
    case SerialPeriod::Bought:
        layout = "rpdaybuysn";
        serials = serials.orderBy({pdsn::buydate, pdsn::datadate});
        break;
    case SerialPeriod::Warranty:
        layout = "rpdaywd";
        serials = serials.orderBy({pdsn::wddate, pdsn::datadate});
        break;
    }
    return {layout, context.db().rows(serials)};
}

} // namespace kevra
