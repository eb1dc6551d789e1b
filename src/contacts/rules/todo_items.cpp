#include "contacts/rules/todo_items.h"

namespace kevra {

Query openToDoItems(const Row& criteria, QDate today)
{
    Expr wanted = wkmsg::okmark != 1;
    if (const QString handler = criteria[toDoFilters::handler].left(10).trimmed(); !handler.isEmpty())
        wanted = wanted && wkmsg::salesno == handler;
    if (const QString subject = criteria[toDoFilters::subject].trimmed(); !subject.isEmpty())
        wanted = wanted && contains(wkmsg::wksub, subject);
    if (const QString category = criteria[toDoFilters::category].trimmed(); !category.isEmpty())
        wanted = wanted && contains(wkmsg::kindno, category);
    if (const int days = criteria[toDoFilters::days]; days > 0)
        wanted = wanted && wkmsg::tradedate == today.addDays(-days);
    return from(wkmsg::table).where(wanted).orderBy({wkmsg::tradedate, wkmsg::tradetime});
}

std::vector<std::pair<Column, Value>> toDoHandling(const Row& item)
{
    return item.values({wkmsg::kindno, wkmsg::tsalesno, wkmsg::salesno, wkmsg::chsalesno, wkmsg::wkmemo, wkmsg::wksub,
                        wkmsg::ntflister, wkmsg::keepmemo, wkmsg::okmemo, wkmsg::okdate, wkmsg::oktime, wkmsg::wkhour,
                        wkmsg::pshipdate, wkmsg::pshiptime, wkmsg::rcdate, wkmsg::rctime, wkmsg::msgtype, wkmsg::okmark,
                        wkmsg::impmark});
}

} // namespace kevra
