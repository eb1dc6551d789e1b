/*
 * Builds the to-do list of a period: the database filters by date, handler and subject, then staff
 * names are joined and the order is made in memory. The sorted rows are moved into the report.
 */
#include "contacts/reports/todo_report.h"

#include "shell/context.h"

namespace kevra {

Report toDoItemsOfPeriod(Context& context, const Row& criteria)
{
    using namespace toDoPeriod;
    Expr wanted = between(wkmsg::tradedate, criteria[firstDay], criteria[lastDay]);
    if (const QString code = criteria[handler].left(10).trimmed(); !code.isEmpty())
        wanted = wanted && wkmsg::salesno == code;
    if (const QString text = criteria[subject].trimmed(); !text.isEmpty())
        wanted = wanted && contains(wkmsg::wksub, text);
    Rows items = context.db().rows(from(wkmsg::table).where(wanted));

    QHash<QString, QString> names;
    // Staff are read once into a map that serves both names of an item; a number without a staff
    // row gives an empty name.
    context.db().each(from(sales::table).select({sales::salesno, sales::salesname}),
                      [&](Row&& staff) { names.insert(staff[sales::salesno], staff[sales::salesname]); });
    const DateFormat format = context.settings.dateFormat();
    std::vector<std::pair<QString, Row>> ordered;
    ordered.reserve(items.size());
    for (Row& item : items) {
        item.put(handlerName, names.value(item[wkmsg::salesno])).put(creatorName, names.value(item[wkmsg::tsalesno]));
        // The list follows the date as it is written, so a day-first setting sorts by the day.
        QString order = formatDate(item[wkmsg::tradedate], format) + QChar(0) + item[wkmsg::tradeno];
        ordered.emplace_back(std::move(order), std::move(item));
    }
    // Day-first, 01/02/2024 comes before 15/01/2024. Within one date the message number decides,
    // and equal keys keep the order of the query.
    std::ranges::stable_sort(ordered, {}, &std::pair<QString, Row>::first);

    Report report{"rpdwkmsg"};
    for (auto& [order, item] : ordered)
        report.rows.push_back(std::move(item));
    return report;
}

} // namespace kevra
