/*
 * Sells goods by time: a touch takes the tile's code straight as the goods number, adds a line and
 * totals minutes in place of pieces. The profile sets this tile's own stages between the shared
 * ones, and their order matters. codeAsGoodsNumber fills goodsCode for the lookups behind it,
 * timePerUnit puts the goods's time on the touched line, and timeTotals and timedSecondScreen read
 * it back from the sale's lines.
 */
#include "frontdesk/tiles/timed_tile.h"

namespace kevra {

namespace {

const Switch ScreenOn{{'5', 178}};
const Switch ScreenToo{{'5', 179}, u"0"};

// No quantityMerge is listed, so touching the same goods twice gives two lines. The finishing
// stages keep the time totals and the second screen current even when no goods were found.
SaleTileProfile timedProfile()
{
    SaleTileProfile profile{
        .name = "timed",
        .stages = {{stage::tileCode},
                   {stage::codeAsGoodsNumber},
                   {stage::goodsInUse},
                   {stage::customerTerms},
                   {stage::itemData},
                   {stage::priceRules},
                   {stage::lineWrite},
                   {stage::timePerUnit},
                   {stage::totals, true},
                   {stage::timeTotals, true},
                   {stage::tax, true},
                   {stage::currentLine, true},
                   {stage::customerDisplay, true},
                   {stage::secondScreen, true},
                   {stage::timedSecondScreen, true}},
    };
    profile.paddedCustomer = true;
    profile.priceRule = {'4', 385};
    profile.standardCost = {{'2', 267}};
    profile.remarkWithCut = false;
    profile.taxRate = TaxRate::HeaderRate;
    profile.writesTaxBase = false;
    profile.display = DisplayStyle::TextModels;
    profile.displayOn = {{'4', 67}};
    profile.displayModel = {'4', 70};
    profile.displayStarsWhenWide = true;
    profile.secondScreen = SecondScreen::Whole;
    profile.secondScreenOn = ScreenOn;
    profile.secondScreenToo = ScreenToo;
    return profile;
}

} // namespace

const SaleTileProfile& timedTile()
{
    static const SaleTileProfile profile = timedProfile();
    return profile;
}

// Zero is tested before rounding, so 0.4 shows as "0" and not as a blank.
QString minutesShown(const Decimal& minutes)
{
    return minutes.isZero() ? QString() : minutes.rounded(0).toString(0);
}

QString priceShown(const Decimal& price, int priceDecimals)
{
    return price.isZero() ? QString() : price.toString(priceDecimals);
}

namespace stage {

void codeAsGoodsNumber(TileTouch& touch)
{
    touch.goodsCode = touch.tileCode.left(20);
}

// A code without a goods row passes here; ended is set when the row's stopmark is 1, before any
// line is written.
void goodsInUse(TileTouch& touch)
{
    const std::optional<Row> goods = touch.first(from(touch.table(sale::goods::table))
                                                     .select({touch.column(sale::goods::stopmark)})
                                                     .where(touch.column(sale::goods::goodno) == touch.goodsCode));
    if (goods && (*goods)[sale::goods::stopmark] == 1) {
        touch.inform("此品項目前停用狀態,請選擇其它品項");
        touch.ended = true;
    }
}

// Follows lineWrite, which supplies the touched line, and needs touch.goods filled, so it is not a
// finishing stage.
void timePerUnit(TileTouch& touch)
{
    if (Row* line = touch.touchedLine())
        line->set(sale::opitem::tunitqty, (*touch.goods)[sale::goods::tunitqty]);
}

// Runs after totals because it puts the minutes in the total quantity's box. Two lines of 1 x 45
// give 90 there and "(1.50)" in stextbox11.
void timeTotals(TileTouch& touch)
{
    const int decimals = touch.decimals().quantity;
    Decimal minutes;
    // Each line is rounded before it is added: with 0 decimals two lines of 1.4 make 2, not 3.
    for (const Row& line : touch.host.opitem_v)
        minutes += (line[sale::opitem::tradeqty] * line[sale::opitem::tunitqty]).rounded(decimals);
    touch.host.stextbox9 = minutes.rounded(decimals);
    touch.host.stextbox11 = "(" + (minutes / 60).rounded(2).toString(2) + ")";
}

// Updates rows and adds none, so it has to come after secondScreen.
void timedSecondScreen(TileTouch& touch)
{
    const Settings& marks = touch.marks();
    if (!ScreenOn.holds(marks) || !ScreenToo.holds(marks))
        return;
    Database& db = touch.context.db;
    // The customer comes from the host's own customers in either mode.
    const SaleTables& own = touch.context.own();
    const std::optional<Row> customer =
        touch.first(from(own[sale::ctm::table]).where(own(sale::ctm::ctmno) == touch.host.outp_v[sale::outp::ctmno]));
    const auto field = [&](const Field<QString>& column) { return customer ? (*customer)[column] : QString(); };
    const auto screen = [&](const Column& column) { return touch.column(column); };
    // When no customer is found, blanks, an empty date and a prepay of 0 overwrite the details of
    // the customer shown before.
    db.update({}, {{screen(sale::scr2_data::itemcount), touch.host.stextbox8.number()},
                   {screen(sale::scr2_data::ctmno), touch.host.fgetkey2},
                   {screen(sale::scr2_data::vipno), field(sale::ctm::vipno)},
                   {screen(sale::scr2_data::mobtel), field(sale::ctm::mobtel)},
                   {screen(sale::scr2_data::ctmname), field(sale::ctm::ctmname)},
                   {screen(sale::scr2_data::attention), field(sale::ctm::attention)},
                   {screen(sale::scr2_data::enddate), customer ? (*customer)[sale::ctm::enddate] : QDate()},
                   {screen(sale::scr2_data::prepay),
                    customer ? (*customer)[sale::ctm::prepay].rounded(touch.decimals().amount) : Decimal()},
                   {screen(sale::scr2_data::photopath), field(sale::ctm::photo01)}});
    for (const Row& line : touch.host.opitem_v)
        db.update(screen(sale::scr2_datai::pkno) == line[sale::opitem::pkno],
                  {{screen(sale::scr2_datai::tunitqty), line[sale::opitem::tunitqty]}});
}

} // namespace stage

} // namespace kevra
