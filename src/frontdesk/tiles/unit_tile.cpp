/*
 * Builds the profiles of two sale tiles that let the cashier pick a unit variant of the goods
 * touched, and supplies the stages they add to the shared ones. The chooser may replace goodsCode,
 * so it runs after itemLookup and before itemData, and what follows works on the chosen goods.
 * datedPromotion then overrides the price that priceRules left, and commissionRates completes the
 * line that lineWrite added. The styled profile starts as a copy of the unit profile and changes
 * single fields, so an edit to unitProfile reaches both tiles unless styledProfile overrides it.
 */
#include "frontdesk/tiles/unit_tile.h"

#include "frontdesk/tiles/commission_tile.h"

namespace kevra {

namespace {

// Both "1": the line takes the goods's commission shares.
const Switch SharesOn{{'5', 293}};
const Switch SharesToo{{'5', 400}};

// The tables passed in decide whose goods are listed. The list holds the goods touched and the
// rows whose pgoodno names it, in order of goods number. A tile that carries a variant's own code
// finds just that row, unless other goods name it in turn.
void chooseUnit(TileTouch& touch, const SaleTables& tables)
{
    const Table& goods = tables[sale::goods::table];
    const auto column = [&](const Column& field) { return tables(field); };
    const std::optional<Row> own = touch.first(from(goods).where(column(sale::goods::goodno) == touch.goodsCode));
    const QString ownUnit = own ? (*own)[sale::goods::unit] : QString();
    Rows units = touch.context.db.rows(
        from(goods)
            .select({column(sale::goods::goodno), column(sale::goods::goodname), column(sale::goods::unit),
                     column(sale::goods::pgoodno), column(sale::goods::pqty)})
            .where(column(sale::goods::pgoodno) == touch.goodsCode || column(sale::goods::goodno) == touch.goodsCode)
            .orderBy({column(sale::goods::goodno)}));
    for (Row& unit : units) {
        // A pqty of 0 counts as one unit, so goods A with 0 and its variant B with 12 are offered
        // as 1 and 12.
        if (unit[sale::goods::pqty].isZero())
            unit.set(sale::goods::pqty, 1);
        unit.put(unitlist::ounit, ownUnit);
    }
    // The goods itself is normally one of the rows, so a picker makes sense from two rows on. With
    // one row, or a host without a picker, goodsCode stays as it was.
    if (units.size() > 1 && touch.host.lookpgood)
        touch.goodsCode = touch.host.lookpgood(units, touch.goodsCode);
}

// Copies the five shares pair by pair and needs touch.goods filled. A further share needs just one
// more pair in the table.
void copyShares(TileTouch& touch, Row& line)
{
    static const Field<Decimal>* const Shares[][2] = {{&sale::goods::gdrate1, &sale::opitem::rate1},
                                                      {&sale::goods::gdrate2, &sale::opitem::rate2},
                                                      {&sale::goods::gdrate3, &sale::opitem::rate3},
                                                      {&sale::goods::gdrate4, &sale::opitem::rate4},
                                                      {&sale::goods::gdrate5, &sale::opitem::rate5}};
    for (const auto& [share, rate] : Shares)
        line.set(*rate, (*touch.goods)[*share]);
}

SaleTileProfile unitProfile(const char* name, bool server, void (*chooser)(TileTouch&), bool promotion)
{
    std::vector<Stage> stages{{stage::tileCode}, {stage::customerTerms}, {stage::itemLookup},
                              {chooser},         {stage::itemData},      {stage::priceRules}};
    // Has to stand directly after priceRules, since it overwrites the price, and before
    // quantityMerge and lineWrite, which come next. The server profile leaves it out.
    if (promotion && !server)
        stages.push_back({stage::datedPromotion});
    for (const Stage& more : std::initializer_list<Stage>{{stage::quantityMerge},
                                                          {stage::lineWrite},
                                                          {stage::commissionRates},
                                                          {askHeadcount},
                                                          {stage::totals, true},
                                                          {stage::tax, true},
                                                          {stage::currentLine, true},
                                                          {stage::customerDisplay, true},
                                                          {stage::secondScreen, true},
                                                          {stage::quantityEntry, true}})
        stages.push_back(more);
    SaleTileProfile profile{.name = name, .stages = std::move(stages)};
    profile.englishTexts = true;
    profile.priceRule = {'6', 32};
    profile.standardCost = {{'6', 40}};
    profile.tare = &sale::goods::gw;
    profile.merge = {{'6', 34}};
    profile.lineAmount = LineAmount::Rounded;
    profile.lineAmountOnServerOnly = true;
    profile.remarkWithCut = false;
    profile.unitFactor = true;
    // On the server the switch keeps position 0 and so never holds.
    if (!server)
        profile.combinationForm = {{'1', 399}, u"!"};
    profile.weighs = {{'0', 172}};
    profile.scaleAlsoRead = {{'0', 183}, u"0"};
    profile.scaleAlwaysText = server;
    profile.goodsByGoods = {{'6', 41}};
    profile.currentLine = CurrentLine::Last;
    profile.display = DisplayStyle::Models;
    profile.displayOn = {{'1', 300}};
    profile.displayModel = {'1', 387};
    profile.displayStarsWhenWide = true;
    profile.secondScreen = SecondScreen::Whole;
    profile.secondScreenOwnNames = true;
    profile.secondScreenOn = {{'6', 84}};
    profile.secondScreenToo = {{'6', 85}, u"0"};
    profile.quantityEntry = {{'6', 33}};
    return profile;
}

SaleTileProfile styledProfile(bool server)
{
    // The false keeps datedPromotion out of the list in both modes.
    SaleTileProfile profile = unitProfile("styled", server, stage::styledUnitChoice, false);
    // An empty switch has no position and never holds, which turns this scale reading condition
    // off.
    profile.scaleAlsoRead = {};
    profile.scaleAlwaysText = false;
    // With no line amount kept, the inherited lineAmountOnServerOnly has nothing left to restrict.
    profile.lineAmount = LineAmount::None;
    profile.safetyWarning = {{'7', 310}};
    profile.currentLine = CurrentLine::TouchedOrLast;
    profile.zeroWeightTouchesLastKey = true;
    // The styled tile's second screen names the goods from where the touch reads them.
    profile.secondScreenOwnNames = false;
    profile.quantityEntryMember = &SaleHost::shape64;
    return profile;
}

} // namespace

const SaleTileProfile& unitChoiceTile(bool server)
{
    // Both profiles are built on the first call, whichever is asked for, and live until the
    // program ends, so callers may keep the reference.
    static const SaleTileProfile local = unitProfile("unit", false, stage::unitChoice, true);
    static const SaleTileProfile remote = unitProfile("unit", true, stage::unitChoice, true);
    return server ? remote : local;
}

const SaleTileProfile& styledTile(bool server)
{
    static const SaleTileProfile local = styledProfile(false);
    static const SaleTileProfile remote = styledProfile(true);
    return server ? remote : local;
}

namespace stage {

void unitChoice(TileTouch& touch)
{
    // The picker is switched by a different position in each mode, so turning it on for one leaves
    // the other as it is.
    const bool server = touch.context.server();
    if (!touch.marks().is(server ? Position{'6', 348} : Position{'7', 66}, u"1"))
        return;
    // Added before the reads in chooseUnit, so that a server statement failing there already has
    // its text.
    touch.channelLost += "002";
    chooseUnit(touch, touch.context.tables);
}

void styledUnitChoice(TileTouch& touch)
{
    if (!touch.marks().is({'7', 66}, u"1"))
        return;
    // The host's own goods, whose names it keeps under its own names, in either mode.
    chooseUnit(touch, touch.context.own());
}

// Goes by the clock's date, not by the working date in context.today. A promotion price replaces
// the rule's price even when it is higher: 80 by the rule and 90 by promotion sells at 90.
void datedPromotion(TileTouch& touch)
{
    const Row& goods = *touch.goods;
    const Decimal promotion = goods[sale::goods::promprice];
    const QDate today = touch.context.clock().date();
    const QDate first = goods[sale::goods::bpdate];
    const QDate last = goods[sale::goods::epdate];
    // An empty first day lies before every other; an empty last day ends nothing.
    if (!promotion.isZero() && (!first.isValid() || first <= today) && last.isValid() && today <= last)
        touch.price = promotion;
}

// A merged line keeps the shares it has. Otherwise the first written key is the touched line, and
// further lines of the same touch get no shares here.
void commissionRates(TileTouch& touch)
{
    if (touch.merged || touch.writtenKeys.empty() || !SharesOn.holds(touch.marks()) || !SharesToo.holds(touch.marks()))
        return;
    const int index = touch.indexOfKey(touch.writtenKeys.front());
    // The key may no longer be among the lines, in which case the index is -1 and nothing is
    // copied.
    if (index >= 0)
        copyShares(touch, touch.host.opitem_v.rows[index]);
}

} // namespace stage

} // namespace kevra
