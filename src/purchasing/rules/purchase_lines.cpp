/*
 * Fills and prices the lines of goods received and purchase returns while they are being entered.
 * Typed lines get a price through fillPrice, picked items come in through appendBatch, and a
 * return can copy the lines of a goods-received document. The last two finish by adding blank
 * lines and renumbering. Former prices come from pastPrices, so its sort order decides which price
 * counts as the latest.
 */
#include "purchasing/rules/purchase_lines.h"

#include "purchasing/rules/purchase_totals.h"
#include "schema/views.h"

namespace kevra {

namespace {

std::optional<Decimal> latestPrice(Database& database, const Row& header, const QString& item)
{
    // No value means there is no past line at all, which differs from a past price of 0:
    // batchPrice keeps the 0 and falls back on the cost only without a line.
    const std::optional<Row> line = database.first(pastPrices(header[inp::supno], item));
    return line ? std::optional((*line)[ipitem::saleprice]) : std::nullopt;
}

/// Unlike a typed line, a picked item that the supplier never delivered falls back on its cost.
Decimal batchPrice(Context& context, const Row& header, const QString& item)
{
    const PriceSource source = purchasePriceSource(context.settings);
    if (source == PriceSource::None)
        return 0;
    const auto latest = source == PriceSource::LatestPurchase ? latestPrice(context.db(), header, item) : std::nullopt;
    return latest ? *latest : defaultPurchasePrice(context, PriceSource::AverageCost, header, item);
}

void leaveRoom(Lines& lines, int blankLines)
{
    lines.rows.insert(lines.end(), blankLines, Row(lines.table()));
    lines.renumber(ipitem::line_no);
}

} // namespace

bool movesNothing(const Row& line)
{
    return line[ipitem::goodno].isEmpty() || line[ipitem::tradeqty].isZero();
}

void fillPacking(Row& line, const Row& item)
{
    using namespace goods;
    // Only empty fields are filled, so units and pack sizes already on the line stand.
    for (const Column& field : std::initializer_list<Column>{unit, punit1, punit2, pquan1, pquan2}) {
        if (line.value(field).isEmpty())
            line.setValue(field, item.value(field));
    }
}

Decimal packedQuantity(const Row& line, const Decimals& decimals)
{
    using namespace ipitem;
    // 2 packs of 12, 3 packs of 6 and 5 loose units make 24 + 18 + 5 = 47.
    return (line[pqty1] * line[pquan1] + line[pqty2] * line[pquan2] + line[pqty4]).rounded(decimals.quantity);
}

Query pastPrices(const QString& supplier, const QString& item)
{
    return from(ipitem::table)
        .select({ipitem::tradedate, ipitem::tradeno, ipitem::supno, ipitem::saleprice,
                 lookup(sup::supname, sup::supno, ipitem::supno)})
        .where(ipitem::goodno == item && ipitem::supno == supplier)
        .orderByDescending({ipitem::tradedate, ipitem::tradeno, ipitem::line_no});
}

Decimal defaultPurchasePrice(Context& context, PriceSource source, const Row& header, const QString& item)
{
    if (source == PriceSource::AverageCost) {
        const Decimal cost = context.db().lookup(goods::cost, goods::goodno == item);
        // The cost is in local currency: 320 at a rate of 32 becomes a price of 10.
        return (cost / exchangeRate(header)).rounded(context.settings.decimals().price);
    }
    return source == PriceSource::LatestPurchase ? latestPrice(context.db(), header, item).value_or(0) : 0;
}

void fillPrice(Context& context, PriceSource source, const Row& header, Row& line)
{
    if (line[ipitem::saleprice].isZero() && !line[ipitem::goodno].isEmpty())
        line.set(ipitem::saleprice, defaultPurchasePrice(context, source, header, line[ipitem::goodno]));
}

void appendBatch(Context& context, const Row& header, Lines& lines, const Rows& picked)
{
    // Unused lines go first, so that the picked items follow the filled ones directly; leaveRoom
    // then puts new blank lines after them.
    lines.removeIf(movesNothing);
    for (const Row& item : picked) {
        Row& line = lines.append().copy(item, {ipitem::goodno, ipitem::tradeqty});
        line.set(ipitem::saleprice, batchPrice(context, header, item[goods::goodno]));
        fillPacking(line, item);
    }
    leaveRoom(lines, blankLinesAfterBatch(context.settings));
}

void copyPurchaseLines(Context& context, const QString& purchase, Lines& lines)
{
    const Rows received = context.db().rows(views::ipitem_v.query(purchase));
    lines.rows.clear();
    for (const Row& line : received) {
        Row& copy = lines.append();
        // The columns are those of the new line, so the view's additional ones are not asked for.
        copy.copy(line, copy.columns());
    }
    leaveRoom(lines, blankLinesAfterCopy(context.settings));
}

} // namespace kevra
