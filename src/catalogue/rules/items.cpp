/*
 * Checks and stores new items, and builds the item queries behind lists and reports. addItem makes
 * its checks before it opens a transaction, and reportedItems asks isCostField about each column
 * to decide whether the user gets the stored value.
 */
#include "catalogue/rules/items.h"

#include "base/text.h"
#include "schema/tables.h"
#include "shell/numbering.h"

namespace kevra {

void refuseNegativeCosts(const Row& item)
{
    if (item[goods::cost].isNegative() || item[goods::scost].isNegative())
        throw Refusal("成本不可小於零");
}

Row addItem(Database& database, const Row& item)
{
    if (isBlank(item[goods::goodno]))
        throw Refusal("貨品代號沒有輸入");
    refuseNegativeCosts(item);
    return database.transaction([&] {
        // Claim and save share one transaction, and the claim comes first, so a code that is
        // refused leaves no row behind.
        claimKey(database, goods::goodno, item[goods::goodno]);
        return database.save(item);
    });
}

void copyItem(Row& item, const Row& source)
{
    using namespace goods;
    // The code is not among these fields, so a copy still needs one of its own before addItem
    // accepts it.
    item.copy(source, {goodname, spec,     kindno,   mkindno,  skindno,  unit,     listprice, stocks,   cost,
                       desc2,    model,    size1,    gbarcode, sgoodno,  scost,    desc12,    udcname1, udcname2,
                       udcname3, udcname4, udcname5, udcname6, udcname7, udcname8, udcname9,  udcname10});
}

Query stockPerStore(const QString& code)
{
    return from(dgoods::table)
        .select({dgoods::stno, dgoods::quantity})
        .where(dgoods::goodno == code)
        .orderBy({dgoods::stno});
}

bool isCostField(const Column& field)
{
    using namespace goods;
    static constexpr Column costs[] = {cost,    scost,    lastpri,  lastcost, artcost, mancost,  manucost, oemcost,
                                       totcost, levelman, levelmau, leveloem, pdcost,  totlevel, pdcost1};
    return std::ranges::any_of(costs, [&](const Column& column) { return column.is(field); });
}

Query reportedItems(const Context& context)
{
    std::vector<Expr> fields;
    // A hidden cost stays in the result as 0 under its own name, so the columns are the same for
    // every user: without the right, scost reads 0 while listprice keeps its value.
    for (const Column* field : goods::table.columns)
        fields.push_back(isCostField(*field) && !context.seesCosts() ? Expr(0).as(*field) : Expr(*field));
    return from(goods::table).select(fields);
}

} // namespace kevra
