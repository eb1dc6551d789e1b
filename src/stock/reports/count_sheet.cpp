/*
 * Builds the printout of one stocktaking sheet: its lines with name, cost and brand looked up by
 * item, the date and remark of its header, and a layout that follows the form and the sort order.
 */
#include "stock/reports/count_sheet.h"

#include "schema/tables.h"

namespace kevra {

using namespace countSheetCriteria;

QString countSheetLayout(int form, bool byBrand)
{
    return QString(form == 1 ? "rpchkst" : "rpchkst1") + (byBrand ? "m" : "");
}

Report countSheet(Context& context, const Row& criteria)
{
    using namespace sgitem;
    const QString number = criteria[sheet];
    const Expr brand = lookup(goods::model, goods::goodno, goodno);
    const std::vector<std::vector<Expr>> orders{
        {pkno}, {stno, goodno}, {goodno, stno}, {brand, stno, goodno}, {brand, goodno, stno}};
    // Order 0 counts as 1 and 9 as 5, so the index into the list stays in range. Orders 4 and 5
    // sort by brand first and take the grouped layout.
    const int chosen = std::clamp(criteria[order], 1, int(orders.size()));
    const Query lines =
        from(table)
            .selectAll(table)
            .select({lookup(goods::goodname, goods::goodno, goodno), lookup(goods::cost, goods::goodno, goodno), brand})
            .where(tradeno == number && stno == criteria[store])
            .orderBy(orders[chosen - 1]);
    const Row header = context.db().find(sgoods::tradeno, number).value_or(Row(sgoods::table));
    Row values = criteria;
    values.put(dateField("lddatadate"), header[sgoods::datadate]).put(textField("lcRem"), header[sgoods::remark]);
    return {countSheetLayout(criteria[form], chosen >= 4), context.db().rows(lines), values};
}

} // namespace kevra
