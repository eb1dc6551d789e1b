/*
 * Sets up the points sale tile and supplies the stages that handle points. pointsPerUnit() puts
 * the signed points of one unit on the line, and pointTotals() multiplies them by the quantities
 * for the host's box. onceADay() stands between them and only gives a message. The sign is settled
 * once, in signedPoints(), so the total is a plain sum.
 */
#include "frontdesk/tiles/points_tile.h"

#include "frontdesk/tiles/timed_tile.h"

namespace kevra {

namespace {

// These values are compared with the goods' stored pointtype, so the numbers must not change.
enum PointType { NoPoints = 1, Earned = 2, Spent = 3 };

SaleTileProfile pointsProfile()
{
    SaleTileProfile profile{
        .name = "points",
        .stages = {{stage::tileCode},
                   {stage::codeAsGoodsNumber},
                   {stage::goodsInUse},
                   {stage::itemData},
                   {stage::priceRules},
                   {stage::lineWrite},
                   {stage::pointsPerUnit},
                   {stage::onceADay},
                   {stage::totals, true},
                   {stage::pointTotals, true},
                   {stage::tax, true},
                   {stage::currentLine, true},
                   {stage::customerDisplay, true}},
    };
    profile.standardCost = {{'2', 267}};
    profile.remarkWithCut = false;
    profile.taxRate = TaxRate::HeaderRate;
    profile.writesTaxBase = false;
    profile.display = DisplayStyle::Models;
    profile.displayOn = {{'4', 67}};
    profile.displayModel = {'4', 70};
    profile.displayStarsWhenWide = true;
    profile.digitsShowPrice = {{'4', 322}, u"0"};
    profile.digitsShowAmount = true;
    return profile;
}

// Goods with 5 points give 5 when Earned, -5 when Spent and 0 under NoPoints, whatever their
// pointqty says. A type outside the three counts as Earned.
Decimal signedPoints(const Row& goods)
{
    const Decimal points = goods[sale::goods::pointqty];
    switch (goods[sale::goods::pointtype]) {
    case NoPoints:
        return {};
    case Earned:
        return points;
    case Spent:
        return -points;
    default:
        return points;
    }
}

} // namespace

const SaleTileProfile& pointsTile()
{
    // The profile is made on the first call; later calls return the same object.
    static const SaleTileProfile profile = pointsProfile();
    return profile;
}

QString pointsShown(const Decimal& points, int quantityDecimals)
{
    // Tests the exact value and not the rounded one, so a small amount that rounds to 0 is still
    // shown as a number.
    return points.isZero() ? QString() : points.toString(quantityDecimals);
}

namespace stage {

void pointsPerUnit(TileTouch& touch)
{
    // The line exists only after stage::lineWrite, so this stage must follow it; without a touched
    // line nothing is set.
    if (Row* line = touch.touchedLine()) {
        line->set(sale::opitem::pointqty, signedPoints(*touch.goods))
            .set(sale::opitem::goodno2, (*touch.goods)[sale::goods::pgoodno]);
    }
}

// Customer, date and goods must all match. The line of this touch is already written by now, and
// nothing here takes it back.
void onceADay(TileTouch& touch)
{
    // The server's goods carry no such mark.
    if (touch.context.server() || (*touch.goods)[sale::goods::repeat] != 1)
        return;
    // Only stored sales count, on the sale's own date.
    const bool bought =
        touch.context.db.exists(from(touch.table(sale::opitem::table))
                                    .where(touch.column(sale::opitem::ctmno) == touch.host.fgetkey2
                                           && touch.column(sale::opitem::tradedate) == touch.host.getkey1
                                           && touch.column(sale::opitem::goodno) == touch.goodsCode));
    // Goods touched twice within the sale at hand bring no message by that alone, as its lines are
    // not looked at.
    if (bought)
        touch.inform("此商品今日已購入過!");
}

void pointTotals(TileTouch& touch)
{
    const int decimals = touch.decimals().quantity;
    Decimal points;
    // Two units earning 5 each and one costing 8 give 10 - 8 = 2. The result can fall below zero
    // when the sale spends more than it earns. Each line is rounded to the quantity decimals
    // first.
    for (const Row& line : touch.host.opitem_v)
        points += (line[sale::opitem::tradeqty] * line[sale::opitem::pointqty]).rounded(decimals);
    touch.host.stextbox9 = points.rounded(decimals);
}

} // namespace stage

} // namespace kevra
