/*
 * Sets up the sale tile "thobjps" by listing its stages and switches, and supplies two stages of
 * its own. commissionShares() copies five rates from the goods to a new line, and askHeadcount()
 * stores a number of people on it. Both work on the touched line, so they stand after
 * stage::lineWrite. Neither touches the price or the amount, and the totals follow them.
 */
#include "frontdesk/tiles/commission_tile.h"

namespace kevra {

namespace {

// Shares are taken only when both switches of a pair hold: 5/324 and 5/325 on the server, 5/293
// and 5/400 elsewhere.
const Switch LocalShares{{'5', 293}};
const Switch LocalSharesToo{{'5', 400}};
const Switch ServerShares{{'5', 324}};
const Switch ServerSharesToo{{'5', 325}};

/// A new line takes the goods' shares while they are switched on.
void commissionShares(TileTouch& touch)
{
    const bool server = touch.context.server();
    const Settings& marks = touch.marks();
    const bool on = server ? ServerShares.holds(marks) && ServerSharesToo.holds(marks)
                           : LocalShares.holds(marks) && LocalSharesToo.holds(marks);
    Row* line = touch.touchedLine();
    // A merged touch added to a line that already stood, and that line keeps the rates it has.
    if (!on || !line || touch.merged)
        return;
    // Each pair names the line's field and the goods' field it is filled from; a further rate
    // needs only a further pair.
    static const std::pair<Field<Decimal>, Field<Decimal>> Shares[] = {{sale::opitem::rate1, sale::goods::gdrate1},
                                                                       {sale::opitem::rate2, sale::goods::gdrate2},
                                                                       {sale::opitem::rate3, sale::goods::gdrate3},
                                                                       {sale::opitem::rate4, sale::goods::gdrate4},
                                                                       {sale::opitem::rate5, sale::goods::gdrate5}};
    for (const auto& [rate, share] : Shares)
        line->set(rate, (*touch.goods)[share]);
}

} // namespace

void askHeadcount(TileTouch& touch)
{
    Row* line = touch.touchedLine();
    // All three conditions are needed: the server, mark 5/123 at "1" and a line to write on.
    // Otherwise the host is not asked.
    if (!touch.context.server() || !touch.marks().is({'5', 123}, u"1") || !line)
        return;
    if ((*touch.goods)[sale::goods::peoplemk] != 1)
        return;
    // A host without a peopleadd form counts as an answer of 0, and that 0 is still written to the
    // line. An answer of 4 gives a peopleqty of 4.
    const int headcount = touch.host.peopleadd ? touch.host.peopleadd() : 0;
    line->set(sale::opitem::peopleqty, headcount);
}

const SaleTileProfile& thobjps()
{
    // Built on the first call and kept for the rest of the run, so callers may hold on to the
    // reference. The stages are listed in working order: moving commissionShares or askHeadcount
    // ahead of lineWrite would leave them without the new line.
    static const SaleTileProfile profile{
        .name = "thobjps",
        .stages = {{stage::tileCode},
                   {stage::customerTerms},
                   {stage::itemLookup},
                   {stage::itemData},
                   {stage::priceRules},
                   {stage::quantityMerge},
                   {stage::lineWrite},
                   {commissionShares},
                   {askHeadcount},
                   {stage::totals, true},
                   {stage::tax, true},
                   {stage::currentLine, true},
                   {stage::customerDisplay, true},
                   {stage::secondScreen, true},
                   {stage::quantityEntry, true}},
        .englishTexts = true,
        .priceRule{'6', 32},
        .standardCost{{'6', 40}},
        .tare = &sale::goods::gw,
        .merge{{'6', 34}},
        .lineAmount = LineAmount::Exact,
        .remarkWithCut = false,
        .combinationForm{{'1', 399}, u"!"},
        .zeroWeightTouchesLastKey = true,
        .weighs{{'0', 172}},
        .scaleAlsoRead{{'0', 183}, u"0"},
        .scaleAlwaysText = true,
        .hostMayForbidWeighing = true,
        .goodsByGoods{{'6', 41}},
        .taxRate = TaxRate::FivePerCent,
        .display = DisplayStyle::Models,
        .displayOn{{'1', 300}},
        .displayModel{'1', 387},
        .secondScreen = SecondScreen::Whole,
        .secondScreenOn{{'6', 84}},
        .secondScreenToo{{'6', 85}, u"0"},
        .quantityEntry{{'6', 33}},
        .quantityEntryToo{{'0', 181}},
    };
    return profile;
}

} // namespace kevra
