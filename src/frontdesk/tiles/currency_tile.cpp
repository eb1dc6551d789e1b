/*
 * Sets up the sale tile "thobjtax", which sells at list price and can also keep each line in the
 * sale's currency. currencyLine() writes the line and, when 2/340 is "1", its foreign price and
 * amount. foreignTotal() later adds up those foreign prices for the host's boxes under the same
 * switch, so the two must stay in step.
 */
#include "frontdesk/tiles/currency_tile.h"

namespace kevra {

namespace {

const Position Currencies{'2', 340};
const Position Converted{'2', 344};

QString currencyOf(const Row& header)
{
    // A sale that names no currency is shown as "NTD".
    const QString code = header[sale::outp::curtype].trimmed();
    return code.isEmpty() ? "NTD" : code;
}

/// Every touch a line of its own, at the list price and in the sale's currency.
void currencyLine(TileTouch& touch)
{
    namespace o = sale::opitem;
    const Row& header = touch.host.outp_v;
    const Decimal price = (*touch.goods)[sale::goods::listprice];
    // The list has no merge stage, so touching the same goods twice gives two lines of quantity 1.
    // That is also why amount can equal the price.
    Row& line = appendLine(touch, touch.lastLineNumber + 1);
    line.set(o::goodno, touch.goodsCode)
        .set(o::tradeqty, 1)
        .set(o::stax, (*touch.goods)[sale::goods::stax])
        .set(o::saleprice, price)
        .set(o::amount, price);
    if (!touch.marks().is(Currencies, u"1"))
        return;
    // A rate of zero is taken as 1, which avoids a division by zero and leaves the price as it is.
    const Decimal rate = header[sale::outp::exrate].isZero() ? Decimal(1) : header[sale::outp::exrate];
    // With 2/344 at "1", a price of 100 at a rate of 4 becomes 25; otherwise the list price itself
    // is stored as the foreign price.
    const Decimal foreign =
        touch.marks().is(Converted, u"1") ? (price / rate).rounded(touch.context.foreignPriceDecimals) : price;
    line.set(o::oprice, foreign).set(o::oamount, foreign);
}

void foreignTotal(TileTouch& touch)
{
    namespace o = sale::opitem;
    if (!touch.marks().is(Currencies, u"1"))
        return;
    const int decimals = touch.context.foreignAmountDecimals;
    Decimal total;
    // Each line is rounded before it is added, so the total equals the sum of the rounded lines.
    // At two decimals, two lines of 3 × 1.111 give 3.33 + 3.33 = 6.66, not 6.67.
    for (const Row& line : touch.host.opitem_v)
        total += (line[o::tradeqty] * line[o::oprice]).rounded(decimals);
    touch.host.getkey8 = total;
    touch.host.stextbox2 = currencyOf(touch.host.outp_v) + "$ " + total.toGrouped(decimals);
}

} // namespace

const SaleTileProfile& thobjtax()
{
    static const SaleTileProfile profile{
        .name = "thobjtax",
        .stages = {{stage::tileCode},
                   {stage::itemLookup},
                   {stage::itemData},
                   {currencyLine},
                   {stage::totals, true},
                   {foreignTotal, true},
                   {stage::tax, true},
                   {stage::currentLine, true},
                   {stage::customerDisplay, true}},
        .writesCounts = false,
        .goodsByGoods{{'2', 339}, u"!"},
        .taxRate = TaxRate::HeaderRate,
        .taxedKind = "應稅",
        .receiptTypeDecides = true,
        .writesLineBoxes = false,
        .display = DisplayStyle::Models,
        .displayOn{{'1', 341}},
        .displayModel{'1', 344},
        .digitsShowPrice{{'1', 345}, u"0"},
    };
    return profile;
}

} // namespace kevra
