/*
 * Stages that price a touched sale tile, and the two profiles that list them among the shared
 * stages of the pipeline. A TileTouch is handed to the stages, carrying the goods row, the touched
 * line and flags such as priority and timedSaleStop. Prices build on one another: priceBreaks()
 * sets the line's price, floorPrice() and timedPromotion() adjust it, and quantityPromotion() may
 * add an add-on line. timedSaleStop() then takes back the touch if timedPromotion() has refused
 * it, so the order in the lists matters. rulesOf() gives the same stage functions their local or
 * server variant.
 */
#include "frontdesk/tiles/sale_tile.h"

#include <QFileInfo>

namespace kevra {

namespace {

/// What sets the twins apart in the stages that are theirs.
struct Rules {
    Switch priceBreaks;
    /// The bands come from the server's `goods2`, and a goods without a row there keeps its price.
    bool bandsApart = false;
    // Asked by parts() in local mode only, so Server leaves it unset.
    Switch partsSwitch;
    Switch timedPromotions;
    Switch quantityPromotions;
    /// '0' clears the priority mark.
    Switch clearsPriority;
    /// Promotions are chosen by the sale's date, else by the system's.
    bool bySaleDate = false;
    /// The goods' lowest price bounds a promotion and a preset price.
    bool floor = true;
    /// Part lines carry the goods they belong to and their factor.
    bool partsKnowTheirGoods = true;
};

const Rules Local{.priceBreaks{{'9', 392}},
                  .partsSwitch{{'7', 84}},
                  .timedPromotions{{'9', 299}},
                  .quantityPromotions{{'9', 300}},
                  .clearsPriority{{'a', 241}, u"0"}};
const Rules Server{.priceBreaks{{'9', 338}},
                   .bandsApart = true,
                   .timedPromotions{{'a', 111}},
                   .quantityPromotions{{'a', 112}},
                   .clearsPriority{{'a', 113}, u"0"},
                   .bySaleDate = true,
                   .floor = false,
                   .partsKnowTheirGoods = false};

// The context decides, not the profile, so a stage listed in both profiles serves both twins.
const Rules& rulesOf(const TileTouch& touch)
{
    return touch.context.server() ? Server : Local;
}

// Index for index with BandPrices: entry 0 pairs maxqty1 with mprice1. breakPrice() counts to 10,
// so a band added to one array has to be added to the other and to that loop.
const Field<Decimal>* const BandLimits[] = {
    &sale::goods::maxqty1, &sale::goods::maxqty2, &sale::goods::maxqty3, &sale::goods::maxqty4, &sale::goods::maxqty5,
    &sale::goods::maxqty6, &sale::goods::maxqty7, &sale::goods::maxqty8, &sale::goods::maxqty9, &sale::goods::maxqty10};
const Field<Decimal>* const BandPrices[] = {
    &sale::goods::mprice1, &sale::goods::mprice2, &sale::goods::mprice3, &sale::goods::mprice4, &sale::goods::mprice5,
    &sale::goods::mprice6, &sale::goods::mprice7, &sale::goods::mprice8, &sale::goods::mprice9, &sale::goods::mprice10};

/// The first set band that holds the quantity, else the highest set band; the list price without bands.
Decimal breakPrice(const Row& bands, const Decimal& quantity, const Decimal& listprice)
{
    // With limits 10, 20 and 50 at prices 9, 8 and 7, a quantity of 15 costs 8, 20 still costs 8,
    // and 60 passes all limits and costs 7.
    std::optional<Decimal> highest;
    for (int band = 0; band < 10; ++band) {
        const Decimal limit = bands.value(*BandLimits[band]).number();
        // A zero limit means an unused band, wherever it stands among the ten; its price is not
        // looked at.
        if (limit.isZero())
            continue;
        const Decimal price = bands.value(*BandPrices[band]).number();
        if (limit >= quantity)
            return price;
        highest = price;
    }
    return highest.value_or(listprice);
}

// Reprices the touched line by its whole quantity, which after a merge includes earlier touches.
// It has to come after the line is written, since it reads tradeqty from it.
void priceBreaks(TileTouch& touch)
{
    const Rules& rules = rulesOf(touch);
    Row* line = touch.touchedLine();
    if (!line || !rules.priceBreaks.holds(touch.marks()))
        return;
    std::optional<Row> bands = *touch.goods;
    if (rules.bandsApart) {
        bands = touch.first(
            from(touch.table(sale::goods2::table)).where(touch.column(sale::goods2::goodno) == touch.goodsCode));
        if (!bands)
            return;
    }
    const Decimal price = breakPrice(*bands, (*line)[sale::opitem::tradeqty], (*touch.goods)[sale::goods::listprice]);
    touch.setPrice(*line, price);
    line->set(sale::opitem::discrate, 100);
}

void itemPicture(TileTouch& touch)
{
    if (touch.context.showPicture != 1)
        return;
    const QString path = (*touch.goods)[sale::goods::photopath].trimmed();
    touch.host.gphoto = !path.isEmpty() && QFileInfo::exists(path) ? path : "emplogo.bmp";
}

void modifier(TileTouch& touch)
{
    // The mark of the goods with the tile's own code.
    const std::optional<Row> goods = touch.goodsRow(touch.tileCode);
    if (!goods || (*goods)[sale::goods::pgmark] != 1)
        return;
    // The current line is set before shape48() is called, so the callback finds the touched line
    // selected.
    if (const Row* line = touch.touchedLine())
        touch.host.current = touch.indexOfKey((*line)[sale::opitem::pkno]);
    if (touch.host.shape48)
        touch.host.shape48();
}

// Writes the goods' parts list as lines of their own, at price 0, so the goods' line alone carries
// the price. A merged touch adds none.
void parts(TileTouch& touch)
{
    const Rules& rules = rulesOf(touch);
    if (touch.merged || !touch.touchedLine() || (*touch.goods)[sale::goods::cobmk] != 1)
        return;
    if (!touch.context.server() && (touch.context.softwareVariant != "001" || !rules.partsSwitch.holds(touch.marks())))
        return;
    if (!touch.first(from(touch.table(sale::bom::table)).where(touch.column(sale::bom::prodno) == touch.goodsCode)))
        return;
    const Rows list = touch.context.db.rows(from(touch.table(sale::bitem::table))
                                                .where(touch.column(sale::bitem::prodno) == touch.goodsCode)
                                                .orderBy({touch.column(sale::bitem::line_no)}));
    const int quantityDecimals = touch.decimals().quantity;
    for (const Row& part : list) {
        const QString code = part[sale::bitem::goodno];
        const std::optional<Row> goods = touch.goodsRow(code);
        // A part without a goods row is still written, at cost 0; otherwise the profile's switch
        // chooses scost or cost.
        const Decimal cost = !goods                                            ? Decimal()
                             : touch.profile.standardCost.holds(touch.marks()) ? (*goods)[sale::goods::scost]
                                                                               : (*goods)[sale::goods::cost];
        const int key = touch.host.outp_v[sale::outp::imaxno] + 1;
        // A part line is numbered by its own key.
        Row& line = appendLine(touch, key);
        const Decimal quantity = part[sale::bitem::bomqty];
        line.set(sale::opitem::goodno, code)
            .set(sale::opitem::tradeqty, quantity)
            .set(sale::opitem::cost, cost)
            .set(sale::opitem::okind, "附");
        touch.setPrice(line, 0);
        // With two quantity decimals a factor of 2 is stored as 2.00 with nine spaces before it,
        // 13 characters in all.
        if (rules.partsKnowTheirGoods)
            line.set(sale::opitem::prodno, touch.goodsCode)
                .set(sale::opitem::gnote15, quantity.toString(quantityDecimals).rightJustified(13, ' '));
        if (mirrors(touch))
            mirrorLine(touch, line);
    }
}

void floorPrice(TileTouch& touch)
{
    const Rules& rules = rulesOf(touch);
    // Cleared before the floor test, and for the later stages too: without priority
    // timedPromotion() takes the offer as it is, and quantityPromotion() may run.
    if (rules.clearsPriority.holds(touch.marks()))
        touch.priority = false;
    // With a promotion switch on the floor is not applied here; timedPromotion() makes its own
    // floor tests.
    if (!rules.floor || rules.timedPromotions.holds(touch.marks()) || rules.quantityPromotions.holds(touch.marks()))
        return;
    Row* line = touch.touchedLine();
    const Decimal floor = (*touch.goods)[sale::goods::limitprice];
    if (touch.priority && line && (*line)[sale::opitem::saleprice2] < floor)
        touch.setPrice(*line, floor);
}

/// The day a promotion is chosen by: the sale's, or the system's.
QDateTime promotionMoment(const TileTouch& touch)
{
    const QDateTime now = touch.context.clock();
    if (!rulesOf(touch).bySaleDate)
        return now;
    // Only the day comes from the sale; the time of day is still the clock's. A sale dated the 3rd
    // and touched at 14:30 on the 4th is judged as the 3rd, 14:30.
    return {touch.host.outp_v[sale::outp::tradedate], now.time()};
}

/// The fields by which both kinds of promotion are chosen.
struct Choosing {
    const Table& table;
    Field<QString> goodno;
    Field<QDate> begdate, enddate;
    Field<int> beghour, begmin, endhour, endmin;
    std::array<Field<int>, 7> days; ///< Monday first
};

const Choosing Timed{sale::promotion1::table,
                     sale::promotion1::goodno,
                     sale::promotion1::begdate,
                     sale::promotion1::enddate,
                     sale::promotion1::beghour,
                     sale::promotion1::begmin,
                     sale::promotion1::endhour,
                     sale::promotion1::endmin,
                     {sale::promotion1::day1, sale::promotion1::day2, sale::promotion1::day3, sale::promotion1::day4,
                      sale::promotion1::day5, sale::promotion1::day6, sale::promotion1::day7}};
const Choosing ByQuantity{sale::promotion2::table,
                          sale::promotion2::goodno,
                          sale::promotion2::begdate,
                          sale::promotion2::enddate,
                          sale::promotion2::beghour,
                          sale::promotion2::begmin,
                          sale::promotion2::endhour,
                          sale::promotion2::endmin,
                          {sale::promotion2::day1, sale::promotion2::day2, sale::promotion2::day3,
                           sale::promotion2::day4, sale::promotion2::day5, sale::promotion2::day6,
                           sale::promotion2::day7}};

/// The first promotion of the goods whose dates hold the day and whose daily window holds the time, both ends
/// included. An empty first day sets no start; an empty last day never holds, nor does a window across midnight.
std::optional<Row> promotionOf(const TileTouch& touch, const Choosing& kind)
{
    const QDateTime moment = promotionMoment(touch);
    const QDate day = moment.date();
    const QString time = moment.time().toString("HH:mm");
    const Rows rows =
        touch.context.db.rows(from(touch.table(kind.table)).where(touch.column(kind.goodno) == touch.goodsCode));
    // Two digits each, so that comparing the text compares the times: "09:05" sorts before
    // "10:00", where "9:05" would not.
    const auto clock = [](int hour, int minute) {
        return QString("%1:%2").arg(hour, 2, 10, QChar('0')).arg(minute, 2, 10, QChar('0'));
    };
    for (const Row& row : rows) {
        const QDate first = row[kind.begdate];
        const QDate last = row[kind.enddate];
        if ((first.isValid() && day < first) || !last.isValid() || day > last)
            continue;
        const QString start = clock(row[kind.beghour], row[kind.begmin]);
        const QString end = clock(row[kind.endhour], row[kind.endmin]);
        // The weekday is not looked at here. holdsToday() judges this one row, and a later row is
        // not tried if it fails.
        if (start <= time && time <= end)
            return row;
    }
    return {};
}

/// Every weekday flag off, or today's on.
bool holdsToday(const TileTouch& touch, const Row& promotion, const Choosing& kind, bool everyDay)
{
    // Qt counts Monday as 1, so Wednesday, 3, reads days[2], which is day3.
    const int weekday = promotionMoment(touch).date().dayOfWeek();
    return everyDay || promotion[kind.days[weekday - 1]] == 1;
}

// All seven flags at 0 are taken as every day rather than no day, so a quantity promotion without
// weekdays still runs.
bool noDaysSet(const Row& promotion, const Choosing& kind)
{
    return std::ranges::all_of(kind.days, [&](const Field<int>& day) { return promotion[day] == 0; });
}

void timedPromotion(TileTouch& touch)
{
    namespace p = sale::promotion1;
    const Rules& rules = rulesOf(touch);
    Row* line = touch.touchedLine();
    if (!rules.timedPromotions.holds(touch.marks()) || !line)
        return;
    touch.channelLost = "無法建立通道,請重新進入系統prom1";
    const std::optional<Row> promotion = promotionOf(touch, Timed);
    const Decimal floor = (*touch.goods)[sale::goods::limitprice];
    const Decimal preset = (*line)[sale::opitem::saleprice2];
    // floorPrice() stands aside while this switch is on, so a line with priority gets its floor
    // here when no promotion applies.
    if (!promotion) {
        if (rules.floor && touch.priority && preset < floor)
            touch.setPrice(*line, floor);
        return;
    }
    // day10 at 1 rules out the every-day reading, so today's weekday flag must be on for the
    // promotion to hold.
    const bool everyDay = noDaysSet(*promotion, Timed) && (*promotion)[p::day10] == 0;
    if (!holdsToday(touch, *promotion, Timed, everyDay)) {
        // Within the promotion's dates and hours, day10 at 1 stops the sale on other weekdays:
        // with only day6 set, Saturday sells at the offer and Tuesday sets the flag that
        // timedSaleStop() acts on.
        touch.timedSaleStop = (*promotion)[p::day10] == 1;
        return;
    }
    Decimal offer = (*promotion)[p::promprice];
    // A fixed price goes before a percentage. With promprice 0 and promdis 85, a preset price of
    // 200 gives 170; with both 0 the line keeps its price.
    if (offer.isZero()) {
        if ((*promotion)[p::promdis].isZero())
            return;
        offer = (preset * (*promotion)[p::promdis] / 100).rounded(touch.decimals().price);
    }
    const auto promote = [&](const Decimal& price) {
        touch.setPrice(*line, price);
        line->set(sale::opitem::okind, "促");
    };
    if (!touch.priority) {
        promote(offer);
    } else if (preset > offer) {
        // With priority the lower price counts, but not under the floor: preset 100, offer 80 and
        // floor 90 give 90, and the line is not marked "促". The server applies no floor and gives
        // 80.
        if (rules.floor && offer < floor)
            touch.setPrice(*line, floor);
        else
            promote(offer);
    } else if (rules.floor && preset < floor) {
        touch.setPrice(*line, floor);
    } else {
        touch.setPrice(*line, preset);
    }
}

// Listed after floorPrice() and timedPromotion() so that the second screen gets the price they
// settled on.
void secondScreenSync(TileTouch& touch)
{
    if (const Row* line = touch.touchedLine(); line && mirrors(touch))
        mirrorLine(touch, *line);
}

// Counts the touched goods over the whole sale, lets the host's getitemg() offer the add-on, and
// writes what was accepted as a line of its own. A stopped sale is left alone, as timedSaleStop()
// is about to take it back.
void quantityPromotion(TileTouch& touch)
{
    namespace p = sale::promotion2;
    namespace o = sale::opitem;
    SaleHost& host = touch.host;
    if (!rulesOf(touch).quantityPromotions.holds(touch.marks()) || touch.timedSaleStop || touch.priority)
        return;
    touch.channelLost = "無法建立通道,請重新進入系統prom2";
    const std::optional<Row> promotion = promotionOf(touch, ByQuantity);
    if (!promotion || !holdsToday(touch, *promotion, ByQuantity, noDaysSet(*promotion, ByQuantity)))
        return;
    const QString addOn = (*promotion)[p::goodno2];
    const std::optional<Row> addOnGoods = touch.goodsRow(addOn);
    const Decimal counted = [&] {
        Decimal sum;
        for (const Row& line : host.opitem_v) {
            const QString kind = line[o::okind].trimmed();
            // Parts, lines of kind "折" or "促" and lines already used for an add-on do not count,
            // so one purchase does not earn twice.
            if (line[o::goodno] == touch.goodsCode && kind != "附" && kind != "折" && kind != "促"
                && line[o::gnote15].trimmed() != "Y")
                sum += line[o::tradeqty].rounded(touch.decimals().quantity);
        }
        return sum;
    }();
    const Decimal required = (*promotion)[p::tradeqty];
    if (required <= 0 || required > counted || !host.getitemg)
        return;
    // Read before the add-on line is appended, as the last row would then be the new one. The
    // add-on is numbered after it, unlike part lines, which take their key.
    const Decimal lastNumber = host.opitem_v.empty() ? Decimal() : host.opitem_v.rows.back()[o::line_no];
    const AddOnOffer offer{.lcMgoodname = touch.goodsName(touch.goodsCode),
                           .lcRet_goodno = addOn,
                           .lcRet_goodname = addOnGoods ? (*addOnGoods)[sale::goods::goodname] : QString(),
                           .lnRet_listprice = addOnGoods ? (*addOnGoods)[sale::goods::listprice] : Decimal(),
                           .lnRet_gcost = addOnGoods ? (*addOnGoods)[sale::goods::cost] : Decimal(),
                           .lnSelqty = required,
                           .lnSelqty2 = (*promotion)[p::tradeqty2],
                           .lnTot_tsqty = counted,
                           .lnMaxqty = addOnsOffered(counted, required, (*promotion)[p::tradeqty2]),
                           .lnPromprice = (*promotion)[p::promprice],
                           .lnPromdis = (*promotion)[p::promdis]};
    const AddOnAnswer answer = host.getitemg(offer);
    // A refusal leaves the lines unmarked, so they count again at the next touch.
    if (answer.lnRet_ok != 1 || answer.lnRet_gqty <= 0)
        return;
    // All lines of the goods are spent, the surplus too: with 7 counted and 3 required, the
    // seventh does not count towards a later offer.
    for (Row& line : host.opitem_v)
        if (line[o::goodno] == touch.goodsCode)
            line.set(o::gnote15, "Y");
    // Without a fixed price the add-on costs a percentage of its own list price: 50 percent of 30
    // is 15. A missing goods row leaves that list price at 0.
    const Decimal price = offer.lnPromprice > 0
                              ? offer.lnPromprice
                              : (offer.lnPromdis * offer.lnRet_listprice / 100).rounded(touch.decimals().price);
    Row& line = appendLine(touch, lastNumber + 1);
    line.set(o::goodno, addOn)
        .set(o::tradeqty, answer.lnRet_gqty)
        .set(o::cost, offer.lnRet_gcost)
        .set(o::okind, "促")
        .set(o::gnote15, "Y");
    touch.setPrice(line, price);
    if (mirrors(touch))
        mirrorLine(touch, line);
}

void timedSaleStop(TileTouch& touch)
{
    if (!touch.timedSaleStop)
        return;
    touch.inform("此商品為限時促銷");
    // A merge line only gives back what this touch added to it.
    if (Row* line = touch.touchedLine(); line && touch.merged) {
        // If the line held 3 and this touch made it 4, it goes back to 3, and its amount and parts
        // follow.
        const Decimal quantity = (*line)[sale::opitem::tradeqty] - touch.quantity;
        line->set(sale::opitem::tradeqty, quantity);
        touch.setLineAmount(*line);
        raiseParts(touch, quantity);
    } else {
        // Only lines with keys written by this touch are removed, so earlier lines of the same
        // goods stay.
        const std::vector<int>& gone = touch.writtenKeys;
        touch.host.opitem_v.removeIf(
            [&](const Row& line) { return std::ranges::find(gone, line[sale::opitem::pkno]) != gone.end(); });
    }
    touch.touchedKey.reset();
}

// Puts a general text in place of the prom1 or prom2 one that an earlier stage may have left, then
// runs the shared tax stage.
void taxOnTheServer(TileTouch& touch)
{
    touch.channelLost = "通道無法建立，請重新進入系統。";
    stage::tax(touch);
}

} // namespace

// quantityMerge and lineWrite stand before the price stages, which read the line's quantity;
// parts() and quantityPromotion() add their lines ahead of totals and tax. The profile is built on
// the first call and shared by all later ones.
const SaleTileProfile& thobj()
{
    static const SaleTileProfile profile{
        .name = "thobj",
        .stages = {{stage::tileCode},
                   {stage::itemLookup},
                   {stage::stopSale},
                   {stage::customerTerms},
                   {stage::itemData},
                   {stage::priceRules},
                   {itemPicture},
                   {stage::quantityMerge},
                   {stage::lineWrite},
                   {priceBreaks},
                   {modifier},
                   {parts},
                   {floorPrice},
                   {timedPromotion},
                   {secondScreenSync},
                   {quantityPromotion},
                   {timedSaleStop},
                   {stage::totals, true},
                   {stage::tax, true},
                   {stage::currentLine, true},
                   {stage::customerDisplay, true},
                   {stage::secondScreen, true},
                   {stage::quantityEntry, true}},
        .paddedCustomer = true,
        .dealerLevelsOff{{'1', 274}, u"0"},
        .dealerLevels = 9,
        .priceRule{'3', 133},
        .lastRule = '5',
        .combinedBarcode{{'5', 206}},
        .discountGoods = true,
        .standardCost{{'1', 328}, u"0"},
        .merge{{'9', 393}},
        .weighs{{'0', 172}},
        .safetyWarning{{'9', 397}},
        .goodsByGoods{{'5', 394}, u"!"},
        .taxRate = TaxRate::HeaderRateGoodsByGoods,
        .display = DisplayStyle::Rows,
        .displayOn{{'6', 208}, u"0"},
        .displayLevel{'3', 91},
        .displayLayout{'6', 380},
        .displayContent{'6', 381},
        .displayWidth{'6', 382, 2},
        .secondScreen = SecondScreen::Mirror,
        .secondScreenOn{{'6', 208}, u"0", true},
        .mirrorLines{{'6', 208}},
        .mirrorLinesToo{{'6', 308}},
        .quantityEntry{{'7', 255}},
    };
    return profile;
}

const SaleTileProfile& thobjs()
{
    static const SaleTileProfile profile{
        .name = "thobjs",
        .stages = {{stage::tileCode},
                   {stage::itemLookup},
                   {stage::stopSale},
                   {stage::customerTerms},
                   {stage::itemData},
                   {stage::priceRules},
                   {itemPicture},
                   {stage::lineWrite},
                   {priceBreaks},
                   {parts},
                   {floorPrice},
                   {timedPromotion},
                   {quantityPromotion},
                   {timedSaleStop},
                   {stage::totals, true},
                   {taxOnTheServer, true},
                   {stage::currentLine, true},
                   {stage::customerDisplay, true},
                   {stage::quantityEntry, true}},
        .dealerLevelsOff{{'1', 274}, u"0"},
        .dealerLevels = 5,
        .levelsBeyondPriceAtZero = true,
        .priceRule{'4', 79},
        .lastRule = '5',
        .standardCost{{'1', 328}, u"0"},
        .lineAmount = LineAmount::Rounded,
        .amountFromLineAmounts = true,
        .goodsByGoods{{'3', 386}, u"!"},
        .taxRate = TaxRate::FivePerCent,
        .currentLine = CurrentLine::TouchedOnly,
        .display = DisplayStyle::Rows,
        .displayOn{{'4', 80}},
        .displayLayout{'6', 376},
        .displayContent{'6', 377},
        .displayWidth{'6', 378, 2},
        .quantityEntry{{'4', 81}},
    };
    return profile;
}

// With 7 counted, 3 required and 2 to add, 7 / 3 is cut to 2 and the offer is 4. A required
// quantity of 0 gives 0 instead of a division by zero.
Decimal addOnsOffered(const Decimal& counted, const Decimal& required, const Decimal& addOnQuantity)
{
    if (required.isZero() || counted.isZero())
        return {};
    return (counted / required).truncated(0) * addOnQuantity;
}

} // namespace kevra
