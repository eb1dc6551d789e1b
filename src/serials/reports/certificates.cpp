/*
 * Lists serial records for the warranty certificates, prints those that are ticked and records the
 * print. `certificateList` reads the rows and adds a tick of 0 to each; the caller sets the ticks,
 * and `certificates` copies the ticked rows into a report without reading the database again.
 * `markCertificatesPrinted` marks every row it is handed and does not look at the tick, so pass it
 * only the serials that were printed.
 */
#include "serials/reports/certificates.h"

#include "shell/context.h"

namespace kevra {

Rows certificateList(Database& database, const Row& criteria)
{
    using namespace certificate;
    const auto whole = [&](const Column& stored, const Field<QString>& criterion) {
        return equalsUnlessBlank(stored, criteria[criterion].trimmed());
    };
    Query serials = from(pdsn::table)
                        .where(between(pdsn::sno, criteria[firstSerial], criteria[lastSerial]))
                        .where(between(pdsn::goodno, criteria[firstItem], criteria[lastItem]))
                        .where(between(pdsn::lotno, criteria[firstLot], criteria[lastLot]))
                        .where(between(pdsn::datadate, criteria[firstDate], criteria[lastDate]))
                        .where(whole(pdsn::model, brand))
                        .where(whole(pdsn::size1, type))
                        .where(whole(pdsn::mchno1, part1))
                        .where(whole(pdsn::mchno2, part2))
                        .orderBy({pdsn::sno});
    if (criteria[printed] == 1)
        serials = serials.where(pdsn::pmark == 1);
    else if (criteria[printed] == 2)
        serials = serials.where(pdsn::pmark == 0);
    Rows rows = database.rows(serials);
    for (Row& row : rows)
        row.put(ticked, 0);
    return rows;
}

Report certificates(const Row& criteria, const Rows& listed)
{
    static const QStringList Layouts{"rppdsn1", "rppdsn2", "rppdsn3"};
    // The choice counts from 1 and the list from 0: 2 gives index 1, `rppdsn2`. A choice outside
    // the list, such as 0 or 4, falls back to the first layout.
    Report report{Layouts.value(criteria[certificate::layout] - 1, Layouts.front())};
    std::ranges::copy_if(listed, std::back_inserter(report.rows),
                         [](const Row& row) { return row[certificate::ticked] == 1; });
    return report;
}

void markCertificatesPrinted(Context& context, const Rows& serials)
{
    Database& database = context.db();
    database.transaction([&] {
        for (const Row& serial : serials)
            database.update(pdsn::sno == serial[pdsn::sno], {{pdsn::pmark, 1}, {pdsn::prndate, context.today()}});
    });
}

} // namespace kevra
