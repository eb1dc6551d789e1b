/*
 * Sets up the sale tile "thobjpr", where goods with a prmark are written as a group of lines.
 * processGoods() loads the options, lets the host's form choose among them, then writes one priced
 * line and a part line for each choice. All lines of the group share a bpkno and the same option
 * keys. Goods without the mark pass through it untouched and go on to the merge and line stages.
 */
#include "frontdesk/tiles/process_tile.h"

namespace kevra {

namespace {

/// The options of the goods touched, with their names, their typed details blank and nothing chosen.
Rows optionsOf(const TileTouch& touch)
{
    namespace p = sale::prbitem;
    const Table& names = touch.table(sale::makei::table);
    Rows options = touch.context.db.rows(from(touch.table(p::table))
                                             .leftJoin(names, touch.column(sale::makei::mkno) == touch.column(p::mkno))
                                             .selectAll(touch.table(p::table))
                                             .select({touch.column(sale::makei::mkname)})
                                             .where(touch.column(p::goodno) == touch.goodsCode));
    // Each row gets the further columns the chooser works with. mkspec is blanked because what it
    // holds afterwards goes onto the part line as its remark.
    for (Row& row : options) {
        row.setValue(touch.column(p::mkspec), QString());
        row.put(option::chomk, 0).put(option::saleprice, Decimal());
        for (const Field<QString>& text : {option::mkspec2, option::pklist2, option::pklist3})
            row.put(text, QString());
    }
    return options;
}

void processGoods(TileTouch& touch)
{
    namespace o = sale::opitem;
    // A prmark of 0 means ordinary goods, left to the stages that follow.
    if ((*touch.goods)[sale::goods::prmark] == 0)
        return;
    SaleHost& host = touch.host;
    Rows options = optionsOf(touch);
    // The chooser may also give details of its own unless 7/26 is "0": that is the second
    // argument, true for any other value.
    const OptionAnswer answer = host.prbom1 ? host.prbom1(options, !touch.marks().is({'7', 26}, u"0")) : OptionAnswer{};
    if (answer.lnCancelmk == 0) {
        // Not confirmed: the sale stays as it was, totals and all.
        touch.ended = true;
        return;
    }
    // The chooser marks its picks in the rows it was handed; the rest are dropped here, before the
    // keys and part lines are made from them.
    std::erase_if(options, [](const Row& row) { return row[option::chomk] != 1; });
    const QString keys = optionKeys(options);
    // The header keeps the highest group number used, so a bmaxno of 3 makes this group 4. It is
    // raised only after the cancel test, so a cancelled choice uses no number.
    const int group = host.outp_v[sale::outp::bmaxno] + 1;
    host.outp_v.set(sale::outp::bmaxno, group);
    Row& made = appendLine(touch, touch.lastLineNumber + 1);
    made.set(o::goodno, touch.goodsCode)
        .set(o::tradeqty, answer.lnPrtradeqty)
        .set(o::bpkno, group)
        .set(o::cost, touch.lineCost)
        .set(o::stax, (*touch.goods)[sale::goods::stax])
        .set(o::pklist1, keys)
        .set(o::pklist2, answer.lcPklist2)
        .set(o::pklist3, answer.lcPklist3);
    // The price is the one the chooser answered, which already stands for the whole choice; the
    // part lines get none.
    touch.setPrice(made, answer.lnPramount);
    Decimal number = touch.lastLineNumber + 1;
    for (const Row& chosen : options) {
        Row& part = appendLine(touch, number += 1);
        // A part is known by its "-" name and the kind "附"; it carries no goods number. It repeats
        // the quantity of the main line.
        part.set(o::goodname2, "-" + chosen.value(touch.column(sale::makei::mkname)).text().trimmed())
            .set(o::tradeqty, answer.lnPrtradeqty)
            .set(o::bpkno, group)
            .set(o::rem, chosen.value(touch.column(sale::prbitem::mkspec)).text().trimmed())
            .set(o::okind, "附")
            .set(o::pklist1, keys);
    }
    host.opitem_v.renumber(o::line_no);
    // Tells quantityEntry() below that the quantity was already settled in the chooser.
    touch.handled = true;
}

/// Never after goods made to order.
void quantityEntry(TileTouch& touch)
{
    if (!touch.handled)
        stage::quantityEntry(touch);
}

} // namespace

// No chosen option gives an empty string, and the goods still get their own line.
QString optionKeys(const Rows& chosen)
{
    QString keys;
    for (const Row& row : chosen)
        keys += QString::number(row.value(sale::prbitem::pkno).number().toInt()) + ",";
    return keys;
}

const SaleTileProfile& thobjpr()
{
    // processGoods stands after priceRules and ahead of quantityMerge and lineWrite, because it
    // appends its own lines in their place. The local quantityEntry is listed instead of the stage
    // of that name, which would ask for a quantity after made-to-order goods as well.
    static const SaleTileProfile profile{
        .name = "thobjpr",
        .stages = {{stage::tileCode},
                   {stage::customerTerms},
                   {stage::itemLookup},
                   {stage::itemData},
                   {stage::priceRules},
                   {processGoods},
                   {stage::quantityMerge},
                   {stage::lineWrite},
                   {stage::totals, true},
                   {stage::tax, true},
                   {stage::currentLine, true},
                   {stage::customerDisplay, true},
                   {quantityEntry, true}},
        .englishTexts = true,
        .priceRule{'6', 352},
        .standardCost{{'1', 328}},
        .merge{{'6', 333}},
        .mergeWeighs = false,
        .lineGroups = true,
        .quantityWithoutParts = true,
        .goodsByGoods{{'6', 351}},
        .taxRate = TaxRate::HeaderRate,
        .display = DisplayStyle::TextModels,
        .displayOn{{'6', 64}},
        .displayModel{'6', 67},
        .quantityEntry{{'6', 377}},
    };
    return profile;
}

} // namespace kevra
