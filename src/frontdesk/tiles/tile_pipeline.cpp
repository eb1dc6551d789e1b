/*
 * Turns one touch of a goods tile into a raised or added sale line, then brings totals, tax,
 * current line and displays up to date. touchTile runs the stages that the profile lists, and they
 * hand their results on through one TileTouch, while the lines and the header stay in the host.
 * The order counts: itemData must find the goods before priceRules, quantityMerge and lineWrite
 * use them, totals must come before tax, and currentLine before the displays that show its line. A
 * store error puts the header, lines and current index back.
 */
#include "frontdesk/tiles/tile_pipeline.h"

#include "base/dates.h"
#include "base/text.h"
#include "frontdesk/rules/cashier_display.h"

namespace kevra {

namespace {

const QString ChannelLost = "無法建立通道,請重新進入系統";
const QString Display = "客顯";

/// A setting of digits read as a number; blank reads as 0.
int numberAt(const Settings& marks, const Position& position)
{
    // Text that is not a whole number also gives 0, as toInt answers 0 when it fails.
    return marks.get(position).trimmed().toInt();
}

// Text that does not parse counts as 0, so a garbled scale answer or barcode piece reads as no
// weight or no price instead of raising an error.
Decimal number(const QString& text)
{
    return Decimal::parse(text.trimmed()).value_or(Decimal());
}

QString figures(const Decimal& value, int decimals)
{
    return value.toString(decimals).trimmed();
}

/// How many parent units one unit of the goods stands for.
Decimal rateOfUnits(const Row& goods)
{
    // A factor of 0 counts as 1, so 3 units are then written as 3 parent units and not as 0.
    const Decimal factor = goods[sale::goods::pqty];
    return factor.isZero() ? Decimal(1) : factor;
}

/// A rate of per cent: 1 for none.
Decimal rateOf(const Decimal& percent)
{
    // A stored 85 gives 0.85. A stored 0 gives 1, which keeps the price from being multiplied down
    // to nothing.
    return percent.isZero() ? Decimal(1) : percent / 100;
}

// Level 0 takes the plain list price and level 3 takes Levels[2], which is listprice3. The
// profile's dealerLevels bounds the index, so it must not exceed the nine fields listed here. A
// level outside that range gives either 0 or the plain list price, as the profile chooses. The
// goods row must already be loaded.
Decimal levelPrice(const TileTouch& touch)
{
    const Row& goods = *touch.goods;
    static const Field<Decimal>* const Levels[] = {
        &sale::goods::listprice1, &sale::goods::listprice2, &sale::goods::listprice3,
        &sale::goods::listprice4, &sale::goods::listprice5, &sale::goods::listprice6,
        &sale::goods::listprice7, &sale::goods::listprice8, &sale::goods::listprice9};
    const int level = touch.dealerLevel;
    if (level == 0)
        return goods[sale::goods::listprice];
    if (level >= 1 && level <= touch.profile.dealerLevels)
        return goods[*Levels[level - 1]];
    return touch.profile.levelsBeyondPriceAtZero ? Decimal() : goods[sale::goods::listprice];
}

// Answers 0 when the customer has no entry for the goods or the entry has run out, and sets
// priority only when the entry's price is used. priceRules may then fall back to the list price.
Decimal customerListPrice(TileTouch& touch)
{
    const std::optional<Row> listed = touch.first(from(touch.table(sale::cgitem::table))
                                                      .where(touch.column(sale::cgitem::goodno) == touch.goodsCode
                                                             && touch.column(sale::cgitem::ctmno) == touch.customer));
    const QDate today = touch.context.clock().date();
    if (!listed)
        return {};
    // The end date is itself still valid, and an entry without one does not run out.
    const QDate end = (*listed)[sale::cgitem::edate];
    if (end.isValid() && end < today)
        return {};
    touch.priority = true;
    return (*listed)[sale::cgitem::saleprice];
}

// Sorts this customer's earlier lines for the goods by trade date, newest first, and takes the
// price of the first. With no such line the answer is 0 and priority stays as it was.
Decimal latestSalePrice(TileTouch& touch)
{
    const std::optional<Row> sold = touch.first(from(touch.table(sale::opitem::table))
                                                    .where(touch.column(sale::opitem::goodno) == touch.goodsCode
                                                           && touch.column(sale::opitem::ctmno) == touch.customer)
                                                    .orderByDescending({touch.column(sale::opitem::tradedate)}));
    if (!sold)
        return {};
    touch.priority = true;
    return (*sold)[sale::opitem::saleprice];
}

bool isPartOf(const TileTouch& touch, const Row& line)
{
    return line[sale::opitem::prodno] == touch.goodsCode && line[sale::opitem::okind].trimmed() == touch.partKind();
}

/// A free add-on line is never raised: its quantity would grow at the add-on price.
bool isAddOn(const Row& line)
{
    return line[sale::opitem::okind].trimmed() == "促" && line[sale::opitem::gnote15].trimmed() == "Y";
}

// An index outside the lines, such as the -1 of an empty sale, gives a default-built line, so the
// displays can be refreshed without a current line.
ShownLine shownLine(const TileTouch& touch)
{
    if (touch.host.current < 0 || touch.host.current >= touch.host.opitem_v.size())
        return {};
    const Row& line = touch.host.opitem_v.rows[touch.host.current];
    return {.name = touch.goodsName(line[sale::opitem::goodno]),
            .quantity = line[sale::opitem::tradeqty],
            .price = line[sale::opitem::saleprice],
            .amount = touch.lineAmount(line)};
}

/// A failing port is passed over: the touch goes on without the display.
void sendToDisplay(const TileTouch& touch, const QByteArray& bytes, bool held)
{
    TillDevices* devices = touch.context.devices;
    if (!devices || bytes.isEmpty())
        return;
    // Held bytes go to holdSend, which is given no port; the others go to the port that the host
    // names.
    const bool sent = held ? devices->holdSend(bytes) : devices->send(touch.host.pdispport, bytes);
    if (!sent && touch.context.trace)
        touch.context.trace->note(Display, QString("連接埠 %1 無法寫入,略過客顯").arg(touch.host.pdispport));
}

// Sends a single figure. Code '1' goes with the current line's amount, fitted to 7 places, or its
// price, fitted to 14; code '2' goes with the sale total. The profile's digitsShowPrice setting
// decides between them.
void showDigits(const TileTouch& touch, const ShownLine& line, const Decimal& total)
{
    const Decimals& decimals = touch.decimals();
    const bool stars = touch.profile.displayStarsWhenWide;
    const auto shown = [&](const Decimal& value, int decimals, int width) {
        return inField(value, decimals, width, stars).trimmed();
    };
    if (touch.profile.digitsShowPrice.holds(touch.marks())) {
        const QString value = touch.profile.digitsShowAmount ? shown(line.amount, decimals.amount, 7)
                                                             : shown(line.price, decimals.price, 14);
        sendToDisplay(touch, senddisp8('1', value), true);
    } else {
        sendToDisplay(touch, senddisp8('2', shown(total, decimals.amount, 14)), true);
    }
}

// The format is taken by value, so the shared WideRows and PriceRows stay unchanged for the next
// touch.
PoleFormat withStars(const TileTouch& touch, PoleFormat format)
{
    format.starsWhenWide = touch.profile.displayStarsWhenWide;
    return format;
}

/// The goods name that the second screen shows.
QString screenName(const TileTouch& touch, const QString& code)
{
    if (!touch.profile.secondScreenOwnNames)
        return touch.goodsName(code);
    // The name is looked up through the context's own tables here, not through the columns of the
    // touch as goodsName does.
    const SaleTables& own = touch.context.own();
    return touch.context.db.lookup(Field<QString>{own(sale::goods::goodname)}, own(sale::goods::goodno) == code);
}

void writeScreenSummary(TileTouch& touch)
{
    const Decimals& decimals = touch.decimals();
    ShownLine line = shownLine(touch);
    if (touch.profile.secondScreenOwnNames && touch.host.current >= 0)
        line.name = screenName(touch, touch.host.opitem_v.rows[touch.host.current][sale::opitem::goodno]);
    // The second text line reads like a sum: 2 pieces at 30 with no decimals give "2 X 30=60". The
    // total includes tax, so totals and tax must have run, and cashpay and retcash go back to 0
    // with each summary.
    touch.context.db.update(
        {}, {{touch.column(sale::scr2_data::scr_line1), line.name.trimmed()},
             {touch.column(sale::scr2_data::scr_line2), figures(line.quantity, decimals.quantity) + " X "
                                                            + figures(line.price, decimals.price) + "="
                                                            + figures(line.amount, decimals.amount)},
             {touch.column(sale::scr2_data::scr_line3), QString()},
             {touch.column(sale::scr2_data::itemcount), touch.host.stextbox9.number()},
             {touch.column(sale::scr2_data::tamount), (touch.amount + touch.tax).rounded(decimals.amount)},
             {touch.column(sale::scr2_data::cashpay), Decimal()},
             {touch.column(sale::scr2_data::retcash), Decimal()}});
}

// Builds the values that an update and an insert share, so the two cannot drift apart. The remark
// and print mark go in only for a whole line; a mirrored line leaves those two columns as they
// stand.
std::vector<std::pair<Column, Value>> screenLine(const TileTouch& touch, const Row& line, bool whole)
{
    std::vector<std::pair<Column, Value>> values{
        {touch.column(sale::scr2_datai::goodname2), screenName(touch, line[sale::opitem::goodno]).trimmed()},
        {touch.column(sale::scr2_datai::okind), line[sale::opitem::okind]},
        {touch.column(sale::scr2_datai::tradeqty), line[sale::opitem::tradeqty]},
        {touch.column(sale::scr2_datai::saleprice), line[sale::opitem::saleprice]}};
    if (whole) {
        values.emplace_back(touch.column(sale::scr2_datai::rem), line[sale::opitem::rem]);
        values.emplace_back(touch.column(sale::scr2_datai::prtmark), line[sale::opitem::prtmark]);
    }
    return values;
}

void writeScreenLine(TileTouch& touch, const Row& line, bool whole)
{
    Database& db = touch.context.db;
    const auto values = screenLine(touch, line, whole);
    const Expr itsRow = touch.column(sale::scr2_datai::pkno) == line[sale::opitem::pkno];
    // The update answers how many rows it changed. At 0 the line has no row yet, so one is added
    // below with the same pkno, by which later touches find it again.
    if (db.update(itsRow, values) > 0)
        return;
    Row added(touch.table(sale::scr2_datai::table));
    added.setValue(touch.column(sale::scr2_datai::pkno), line[sale::opitem::pkno]);
    for (const auto& [column, value] : values)
        added.setValue(column, value);
    db.save(added);
}

} // namespace

bool TileTouch::english() const
{
    return profile.englishTexts && marks().is(pos::english, u"!");
}

QString TileTouch::partKind() const
{
    return english() ? "Attach" : "附";
}

std::optional<Row> TileTouch::first(const Query& query) const
{
    return context.db.first(query);
}

std::optional<Row> TileTouch::goodsRow(const QString& code) const
{
    return first(from(table(sale::goods::table)).where(column(sale::goods::goodno) == code));
}

QString TileTouch::goodsName(const QString& code) const
{
    return context.db.lookup(Field<QString>{column(sale::goods::goodname)}, column(sale::goods::goodno) == code);
}

void TileTouch::inform(const QString& text) const
{
    if (host.inform)
        host.inform(text);
}

// Lines are found by their pkno and not by position, as positions shift when lines come and go. -1
// means that no line has the key.
int TileTouch::indexOfKey(int key) const
{
    const Rows& lines = host.opitem_v.rows;
    const auto found = std::ranges::find_if(lines, [&](const Row& line) { return line[sale::opitem::pkno] == key; });
    return found == lines.end() ? -1 : int(found - lines.begin());
}

// Points into the host's rows, so appending a line can leave the pointer dangling; ask again after
// an append. Null when nothing was touched or the line is gone.
Row* TileTouch::touchedLine()
{
    const int index = touchedKey ? indexOfKey(*touchedKey) : -1;
    return index < 0 ? nullptr : &host.opitem_v.rows[index];
}

bool TileTouch::keepsLineAmount() const
{
    return profile.lineAmount != LineAmount::None && (!profile.lineAmountOnServerOnly || context.server());
}

// gamount is stored and not worked out on reading, so setPrice and quantityMerge call this after
// changing a line. For 1.3 at 33 with no amount decimals, Exact stores 42.9 and the rounded kind
// stores 43.
void TileTouch::setLineAmount(Row& line) const
{
    if (!keepsLineAmount())
        return;
    const Decimal exact = line[sale::opitem::tradeqty] * line[sale::opitem::saleprice];
    line.set(sale::opitem::gamount, profile.lineAmount == LineAmount::Exact ? exact : exact.rounded(decimals().amount));
}

// The line amount is worked out from the quantity already on the line, so set tradeqty before
// calling this.
void TileTouch::setPrice(Row& line, const Decimal& price) const
{
    line.set(sale::opitem::saleprice, price).set(sale::opitem::saleprice2, price);
    setLineAmount(line);
}

Decimal TileTouch::lineAmount(const Row& line) const
{
    return (line[sale::opitem::tradeqty] * line[sale::opitem::saleprice]).rounded(decimals().amount);
}

// Answers false only after a store error in a server context, once the user has been told. True
// covers touches that ended early or found no goods as well, so it does not prove that a line was
// written.
bool touchTile(const SaleTileProfile& profile, SaleHost& host, TileContext& context, const QString& pgoodno)
{
    TileTouch touch{.profile = profile, .host = host, .context = context, .pgoodno = pgoodno};
    // A failing server leaves the sale as it was, never lines without their totals.
    const Row header = host.outp_v;
    const Rows lines = host.opitem_v.rows;
    const int current = host.current;
    try {
        for (const Stage& stage : profile.stages) {
            if (touch.ended)
                break;
            // ended stops the run altogether, while noGoods skips ahead to the stages marked as
            // finishing.
            if (touch.noGoods && !stage.finishing)
                continue;
            // Set afresh before each stage, so a message that one stage puts here cannot be shown
            // for the failure of a later one.
            touch.channelLost = ChannelLost;
            stage.run(touch);
        }
    } catch (const StoreError&) {
        // Put back before the rethrow as well, so a caller without a server that catches the error
        // also finds the header and lines as they were.
        host.outp_v = header;
        host.opitem_v.rows = lines;
        host.current = current;
        if (!context.server())
            throw;
        touch.inform(touch.channelLost);
        return false;
    }
    return true;
}

namespace stage {

void tileCode(TileTouch& touch)
{
    touch.tileCode = touch.pgoodno.trimmed();
    if (touch.tileCode.isEmpty()) {
        touch.ended = true;
        return;
    }
    const QString customer = touch.host.fgetkey2.trimmed();
    // Cutting the number to 10 characters can leave blanks at its end, which are taken off before
    // it is compared with the customer keys.
    touch.customer = touch.profile.paddedCustomer ? withoutTrailingBlanks(customer.left(10)) : customer;
    for (const Row& line : touch.host.opitem_v)
        touch.lastLineNumber = std::max(touch.lastLineNumber, line[sale::opitem::line_no]);
}

// Before itemLookup has run, goodsCode is empty and only the tile's own code is checked;
// afterwards both are. A stop found ends the touch, so not even the finishing stages run.
void stopSale(TileTouch& touch)
{
    // The goods a barcode found is stopped as much as the code on the tile.
    QStringList codes{touch.tileCode};
    if (!touch.goodsCode.isEmpty() && touch.goodsCode != touch.tileCode)
        codes << touch.goodsCode;
    const QDate today = touch.context.today;
    for (const QString& code : codes) {
        const std::optional<Row> stop =
            touch.first(from(touch.table(sale::endsales::table)).where(touch.column(sale::endsales::goodno) == code));
        if (!stop || (*stop)[sale::endsales::gmark] != 0)
            continue;
        // Both days belong to the stop: one from the 1st to the 5th refuses the goods on the 5th
        // and lets them go on the 6th. Without a first day it has already begun; without a last
        // day it does not apply.
        const QDate first = (*stop)[sale::endsales::besdate];
        const QDate last = (*stop)[sale::endsales::eesdate];
        // An empty date lies before every other.
        if ((!first.isValid() || first <= today) && last.isValid() && today <= last) {
            const DateFormat format = touch.marks().dateFormat();
            touch.inform("此商品目前於" + formatDate(first, format) + "~" + formatDate(last, format)
                         + "停賣狀態,請選擇其它商品");
            touch.ended = true;
            return;
        }
    }
}

// A customer who is not on file leaves the level and rate of the touch at their starting values.
void customerTerms(TileTouch& touch)
{
    const std::optional<Row> customer =
        touch.first(from(touch.table(sale::ctm::table)).where(touch.column(sale::ctm::ctmno) == touch.customer));
    if (customer) {
        touch.dealerLevel = (*customer)[sale::ctm::outside];
        touch.customerRate = rateOf((*customer)[sale::ctm::discrate]);
    }
    // Cleared after the customer is read, so switching levels off still leaves the customer's
    // discount rate in force.
    if (touch.profile.dealerLevelsOff.holds(touch.marks()))
        touch.dealerLevel = 0;
}

// Turns the tile's code into a goods number, either through the pieces of a combined barcode or by
// looking up the whole code.
void itemLookup(TileTouch& touch)
{
    const auto lookUp = [&](const QString& code) -> std::optional<QString> {
        const Table& goods = touch.table(sale::goods::table);
        // The goods number is tried first, so it wins when the same code is also the barcode of
        // other goods.
        for (const Column& key : {touch.column(sale::goods::goodno), touch.column(sale::goods::gbarcode)}) {
            const std::optional<Row> found =
                touch.first(from(goods).select({touch.column(sale::goods::goodno)}).where(key == code));
            if (found)
                return (*found)[sale::goods::goodno];
        }
        return {};
    };
    const Settings& marks = touch.marks();
    if (touch.profile.combinedBarcode.holds(marks)) {
        const auto piece = [&](int start, int length) {
            // The settings count places from 1 and mid counts from 0, hence the subtraction: start
            // 3 and length 5 take the characters at indexes 2 to 6.
            return touch.tileCode.mid(numberAt(marks, {'5', start, 2}) - 1, numberAt(marks, {'5', length, 2}));
        };
        // The cut price counts only once combinedLine is set, which needs the goods piece to
        // match. Otherwise the whole code is looked up below and the usual price rules apply.
        touch.cutPrice = number(piece(211, 213));
        touch.cutRemark = piece(215, 217);
        if (const std::optional<QString> found = lookUp(piece(207, 209).trimmed())) {
            touch.goodsCode = *found;
            touch.combinedLine = true;
            return;
        }
    }
    // A code that matches nothing is kept as it is, so that itemData reports the missing goods in
    // one place.
    touch.goodsCode = lookUp(touch.tileCode).value_or(touch.tileCode);
}

// priceRules and lineWrite dereference touch.goods without asking, and rely on noGoods to have
// them skipped when no row is found. They must therefore not be marked as finishing in a profile.
void itemData(TileTouch& touch)
{
    touch.goods = touch.goodsRow(touch.goodsCode);
    if (!touch.goods) {
        touch.inform(touch.english() ? "The absence of such goods, please re-enter" : "無此貨品,請重新輸入");
        touch.noGoods = true;
        return;
    }
    const Row& goods = *touch.goods;
    const SaleTileProfile& profile = touch.profile;
    touch.goodsRate = rateOf(goods[sale::goods::discrate]);
    touch.lineCost = profile.standardCost.holds(touch.marks()) ? goods[sale::goods::scost] : goods[sale::goods::cost];
    if (profile.weighs.holds(touch.marks())) {
        touch.weighed = goods[sale::goods::weightmk] == 1;
        // A profile whose weighs setting can hold must name a tare column, as it is dereferenced
        // here.
        touch.tare = goods.value(*profile.tare).number();
    }
}

void priceRules(TileTouch& touch)
{
    const Row& goods = *touch.goods;
    const SaleTileProfile& profile = touch.profile;
    const int priceDecimals = touch.decimals().price;
    const Decimal listprice = goods[sale::goods::listprice];
    const QString rule = touch.marks().get(profile.priceRule);
    // A blank setting or a rule above the profile's last one falls back to '0', the plain list
    // price: with lastRule '3', a setting of '5' is read as '0'.
    const QChar chosen = rule.isEmpty() || rule[0] > QChar(profile.lastRule) ? QChar('0') : rule[0];
    Decimal price;
    // A price cut from the barcode, and then the negative price of discount goods, come ahead of
    // the chosen rule, so no level or rate alters them.
    if (touch.combinedLine) {
        price = touch.cutPrice;
    } else if (profile.discountGoods && listprice.isNegative() && goods[sale::goods::kindno].startsWith("折扣")) {
        price = listprice;
    } else if (chosen == '1') {
        price = levelPrice(touch);
        touch.priority = touch.dealerLevel != 0 && !price.isZero();
    } else if (chosen == '2') {
        // A level price of 99 at a goods rate of 0.85 is 84.15, which becomes 84 with no price
        // decimals.
        price = (levelPrice(touch) * touch.goodsRate).rounded(priceDecimals);
        touch.priority = touch.goodsRate != 1;
    } else if (chosen == '3') {
        price = (levelPrice(touch) * touch.customerRate).rounded(priceDecimals);
        touch.priority = touch.customerRate != 1;
    } else if (chosen == '4') {
        price = customerListPrice(touch);
    } else if (chosen == '5') {
        price = latestSalePrice(touch);
    } else {
        price = listprice;
    }
    // Catches rules '4' and '5' when they find nothing, an empty dealer level, and also a combined
    // barcode whose price piece reads as 0.
    if (price.isZero() && profile.zeroPriceFallsBack)
        price = listprice;
    touch.price = price;
}

// Raises the first line that already holds the goods instead of adding another, and sets merged so
// that lineWrite stands back. With no such line it changes nothing and lineWrite adds one.
void quantityMerge(TileTouch& touch)
{
    const SaleTileProfile& profile = touch.profile;
    if (touch.handled || !profile.merge.holds(touch.marks()))
        return;
    Rows& lines = touch.host.opitem_v.rows;
    // Part lines are passed over because their quantity follows that of their parent goods,
    // through raiseParts.
    const auto found = std::ranges::find_if(lines, [&](const Row& line) {
        return line[sale::opitem::goodno] == touch.goodsCode && line[sale::opitem::okind].trimmed() != touch.partKind()
               && !isAddOn(line);
    });
    if (found == lines.end())
        return;
    Decimal added = 1;
    // A failed reading adds 0, yet the steps below still run: the line counts as touched, and
    // merged keeps lineWrite from adding a second one. Without mergeWeighs each touch adds 1 and
    // the scale is not asked.
    if (profile.mergeWeighs && !readScale(touch)) {
        touch.inform("讀取重量為0,請重試!");
        added = 0;
    } else if (profile.mergeWeighs) {
        added = touch.quantity;
    }
    touch.quantity = added;
    Row& line = *found;
    const Decimal quantity = line[sale::opitem::tradeqty] + added;
    line.set(sale::opitem::tradeqty, quantity);
    // Worked out from the new whole quantity: raising 2 to 3 at a factor of 12 writes 36.
    if (profile.unitFactor)
        line.set(sale::opitem::wtradeqty, quantity * rateOfUnits(*touch.goods));
    touch.setLineAmount(line);
    touch.touchedKey = line[sale::opitem::pkno];
    touch.merged = true;
    // Passes the whole quantity of the line, not just the piece added, since the stock figure is
    // compared with all that the line will take.
    warnSafetyStock(touch, quantity);
    if (profile.mergeRaisesParts)
        raiseParts(touch, quantity);
    // Each line is mirrored and not just the raised one, as raiseParts may have changed others.
    if (mirrors(touch))
        for (const Row& each : touch.host.opitem_v)
            mirrorLine(touch, each);
}

void lineWrite(TileTouch& touch)
{
    if (touch.handled || touch.merged)
        return;
    const SaleTileProfile& profile = touch.profile;
    if (!readScale(touch)) {
        touch.inform("讀取重量為0,請重試!");
        // The header's highest key stands in for the touched one, so currentLine can move to the
        // line that holds it.
        if (profile.zeroWeightTouchesLastKey)
            touch.touchedKey = touch.host.outp_v[sale::outp::imaxno];
        // Also set for a zero weight, although the goods exist, so that the remaining stages that
        // are not finishing are skipped.
        touch.noGoods = true;
        return;
    }
    const Row& goods = *touch.goods;
    // The server's goods carry no combination mark.
    if (!touch.context.server() && profile.combinationForm.holds(touch.marks()) && goods[sale::goods::bommark] == 1) {
        // The key is taken from the header before bomadd runs and kept as the touched one, so
        // currentLine can find a line that the host puts in under it. No ordinary line is written
        // in this case.
        const int key = touch.host.outp_v[sale::outp::imaxno] + 1;
        touch.host.outp_v.set(sale::outp::imaxno, key);
        touch.touchedKey = key;
        if (touch.host.bomadd)
            touch.host.bomadd(touch.host);
        return;
    }
    // The reference points into the host's rows, so nothing may be appended until the line is
    // complete.
    Row& line = appendLine(touch, touch.lastLineNumber + 1);
    // Without a scale text, weightText is the three blanks that readScale puts there, so the
    // remark is not empty even for goods that are not weighed.
    const QString remark = profile.remarkWithCut ? touch.cutRemark + " " + touch.weightText : touch.weightText;
    line.set(sale::opitem::goodno, touch.goodsCode)
        .set(sale::opitem::tradeqty, touch.quantity)
        .set(sale::opitem::rem, remark)
        .set(sale::opitem::cost, touch.lineCost)
        .set(sale::opitem::stax, goods[sale::goods::stax]);
    if (profile.unitFactor)
        line.set(sale::opitem::goodno2, goods[sale::goods::pgoodno])
            .set(sale::opitem::wtradeqty, touch.quantity * rateOfUnits(goods));
    if (profile.lineGroups) {
        // Group numbers come from a counter of their own in the header, bmaxno, apart from the
        // line keys in imaxno.
        const int group = touch.host.outp_v[sale::outp::bmaxno] + 1;
        touch.host.outp_v.set(sale::outp::bmaxno, group);
        line.set(sale::opitem::bpkno, group);
    }
    // Comes after the quantity, which the line amount needs, and before the mirroring, which
    // copies the price.
    touch.setPrice(line, touch.price);
    if (mirrors(touch))
        mirrorLine(touch, line);
    warnSafetyStock(touch, touch.quantity);
}

// Adds up the lines as they stand after the touch, so it must follow the stages that write them.
// The amount goes to getkey6, where tax reads it, and to the touch, where the displays do.
void totals(TileTouch& touch)
{
    const SaleTileProfile& profile = touch.profile;
    const Decimals& decimals = touch.decimals();
    Decimal quantity;
    Decimal amount;
    for (const Row& line : touch.host.opitem_v) {
        // Parts left out of the count still add their amount below.
        if (!profile.quantityWithoutParts || line[sale::opitem::okind].trimmed() != "附")
            quantity += line[sale::opitem::tradeqty];
        // Each line is rounded before it is added, so the total agrees with the amounts shown per
        // line: three lines of 0.4 with no decimals give 0, not 1.
        amount += profile.amountFromLineAmounts ? line[sale::opitem::gamount].rounded(decimals.amount)
                                                : touch.lineAmount(line);
    }
    if (profile.writesCounts) {
        touch.host.stextbox8 = touch.host.opitem_v.size();
        touch.host.stextbox9 = quantity.rounded(decimals.quantity);
    }
    touch.host.getkey6 = amount;
    touch.amount = amount;
}

void tax(TileTouch& touch)
{
    const SaleTileProfile& profile = touch.profile;
    const Decimals& decimals = touch.decimals();
    SaleHost& host = touch.host;
    const Decimal amount = host.getkey6;
    // The tax already on the sale stands unless the kind below turns out to be the taxed one.
    Decimal tax = host.getkey7;
    Decimal base = amount;
    Decimal zeroRated;
    const bool goodsByGoods = profile.goodsByGoods.holds(touch.marks());
    if (goodsByGoods) {
        base = 0;
        for (const Row& line : host.opitem_v) {
            const Decimal lineAmount = touch.lineAmount(line);
            const std::optional<Row> goods = touch.goodsRow(line[sale::opitem::goodno]);
            // Goods no longer on file count as taxable in full.
            if (!goods) {
                base += lineAmount;
                continue;
            }
            if ((*goods)[sale::goods::notaxmk] == 0)
                base += lineAmount;
            // Takes a fixed sum per unit out of the base: 2 pieces at 50 with a stax of 3 leave
            // 100 - 6 = 94.
            if ((*goods)[sale::goods::staxmk] == 1 && (*goods)[sale::goods::shmark] == 0)
                base -= (line[sale::opitem::tradeqty] * (*goods)[sale::goods::stax]).rounded(decimals.amount);
            // Collected beside the base and taken off only when the tax is worked out, so the
            // header's taxamount still includes it.
            if ((*goods)[sale::goods::zmark] == 1)
                zeroRated += lineAmount;
        }
    }
    if (profile.writesTaxBase)
        host.outp_v.set(sale::outp::taxamount, base).set(sale::outp::taxamount0, zeroRated);
    const QString kind = host.getkey11.trimmed();
    if (kind == profile.taxedKind || (touch.english() && kind == profile.taxedKindEnglish)) {
        // With taxable lines of 100 and 50, the second zero-rated, the base is 150 and 100 is
        // taxed. When goods are not told apart, the whole amount is taxed.
        const Decimal taxed = goodsByGoods ? base - zeroRated : amount;
        const Decimal rate = host.outp_v[sale::outp::taxrate];
        switch (profile.taxRate) {
        case TaxRate::FivePerCent:
            tax = taxed * 5 / 100;
            break;
        case TaxRate::HeaderRate:
            tax = taxed * rate / 100;
            break;
        case TaxRate::HeaderRateGoodsByGoods:
            // The header's rate counts only when goods are taxed one by one; otherwise this kind
            // of profile takes five per cent of the whole amount.
            tax = goodsByGoods ? taxed * rate / 100 : amount * 5 / 100;
            break;
        }
        // Rounded once for the whole sale, not line by line.
        tax = tax.rounded(decimals.amount);
        // Overrides the tax just worked out, so it must stay behind the rounding and ahead of the
        // total box.
        if (profile.receiptTypeDecides && host.outp_v[sale::outp::recptype] != 1)
            tax = 0;
    }
    host.getkey7 = tax;
    host.stextbox3 = tax + amount;
    touch.tax = tax;
}

// Turns the touched key into a position only now, when the lines are complete. An empty sale gives
// -1 under each of the three rules, which blanks the line boxes below.
void currentLine(TileTouch& touch)
{
    SaleHost& host = touch.host;
    const int last = host.opitem_v.size() - 1;
    const int touched = touch.touchedKey ? touch.indexOfKey(*touch.touchedKey) : -1;
    switch (touch.profile.currentLine) {
    case CurrentLine::TouchedOrLast:
        host.current = touched >= 0 ? touched : last;
        break;
    case CurrentLine::TouchedOnly:
        host.current = touched;
        break;
    case CurrentLine::Last:
        host.current = last;
        break;
    }
    // Called once current is set, so that the grid is redrawn with the new position.
    if (host.refreshGrid)
        host.refreshGrid();
    if (!touch.profile.writesLineBoxes)
        return;
    if (host.current < 0) {
        host.stextbox1 = QString();
        host.stextbox2 = 0;
        host.stextbox10 = 0;
        return;
    }
    const Row& line = host.opitem_v.rows[host.current];
    host.stextbox1 = cutToWidth(touch.goodsName(line[sale::opitem::goodno]), 12);
    host.stextbox2 = line[sale::opitem::line_no];
    host.stextbox10 = line[sale::opitem::tradeqty];
}

void customerDisplay(TileTouch& touch)
{
    const SaleTileProfile& profile = touch.profile;
    const Settings& marks = touch.marks();
    if (!profile.displayOn.holds(marks))
        return;
    // The level is compared as text, so a blank setting lies below "1" and keeps the display off,
    // as "0" does. A profile without a level position skips this test.
    if (profile.displayLevel.at > 0 && marks.get(profile.displayLevel) < "1")
        return;
    const ShownLine line = shownLine(touch);
    // Needs totals and tax to have run in this touch, as both figures are read from it and not
    // from the host.
    const Decimal total = touch.amount + touch.tax;
    const Decimals& decimals = touch.decimals();
    switch (profile.display) {
    case DisplayStyle::None:
        return;
    case DisplayStyle::Rows: {
        const QString content = marks.get(profile.displayContent);
        if (content == "2") {
            showDigits(touch, line, total);
            return;
        }
        const int width = numberAt(marks, profile.displayWidth);
        const QString layout = marks.get(profile.displayLayout);
        // A blank or zero width means 30, and a blank layout is passed on as a null character.
        const PoleFormat format{layout.isEmpty() ? QChar() : layout[0], content != "0", width == 0 ? 30 : width};
        sendToDisplay(touch, poleLine(format, line, total, decimals), false);
        return;
    }
    case DisplayStyle::Models: {
        const QString model = marks.get(profile.displayModel);
        // A model other than "0", "1" or "2" sends nothing, whereas under TextModels any model
        // other than "0" gets PriceRows.
        if (model == "2")
            showDigits(touch, line, total);
        else if (model == "0" || model == "1")
            sendToDisplay(touch, poleLine(withStars(touch, model == "0" ? WideRows : PriceRows), line, total, decimals),
                          false);
        return;
    }
    case DisplayStyle::TextModels:
        sendToDisplay(touch,
                      poleLine(withStars(touch, marks.is(profile.displayModel, u"0") ? WideRows : PriceRows), line,
                               total, decimals),
                      false);
        return;
    }
}

void secondScreen(TileTouch& touch)
{
    const SaleTileProfile& profile = touch.profile;
    const Settings& marks = touch.marks();
    // The second setting narrows the first, and only when the profile names one.
    if (profile.secondScreen == SecondScreen::None || !profile.secondScreenOn.holds(marks)
        || (profile.secondScreenToo.isSet() && !profile.secondScreenToo.holds(marks)))
        return;
    writeScreenSummary(touch);
    if (profile.secondScreen != SecondScreen::Whole)
        return;
    // The keys are collected while the lines are written, so that the marking below sees the rows
    // just added too.
    std::vector<Value> keys;
    for (const Row& line : touch.host.opitem_v) {
        writeScreenLine(touch, line, true);
        keys.emplace_back(line[sale::opitem::pkno]);
    }
    Database& db = touch.context.db;
    const Column delmark = touch.column(sale::scr2_datai::delmark);
    const Expr inSale = isOneOf(touch.column(sale::scr2_datai::pkno), keys);
    // Rows that left the sale are marked, not deleted: with keys 1 and 3 in the sale, a screen row
    // with key 2 gets delmark 1. Setting 0 as well brings back a row that was marked earlier.
    db.update(inSale, {{delmark, 0}});
    db.update(!inSale, {{delmark, 1}});
}

void quantityEntry(TileTouch& touch)
{
    const SaleTileProfile& profile = touch.profile;
    // Either setting is enough here, unlike mirrorLinesToo and secondScreenToo, which must hold as
    // well as the first.
    if (!profile.quantityEntry.holds(touch.marks()) && !profile.quantityEntryToo.holds(touch.marks()))
        return;
    // The profile names which of the host's callbacks to open through a pointer to member; a
    // callback that the host left empty is passed over.
    const std::function<void()>& entry = touch.host.*profile.quantityEntryMember;
    if (entry)
        entry();
}

} // namespace stage

// Sets the quantity and weight text of the touch. False means that a weight was due and none came;
// goods that are not weighed answer true with a quantity of 1, so callers need not tell the two
// apart.
bool readScale(TileTouch& touch)
{
    const SaleTileProfile& profile = touch.profile;
    const Settings& marks = touch.marks();
    touch.quantity = 1;
    touch.weightText = "   ";
    const bool reads = touch.weighed && profile.weighs.holds(marks) && profile.scaleRead.holds(marks)
                       && (!profile.scaleAlsoRead.isSet() || profile.scaleAlsoRead.holds(marks))
                       && !(profile.hostMayForbidWeighing && touch.host.pnoweight);
    if (!reads)
        return true;
    // A blank or zero number of tries still reads once.
    const int tries = std::max(numberAt(marks, profile.scaleReads), 1);
    const int port = numberAt(marks, profile.scalePort);
    const bool asText = profile.scaleAlwaysText || profile.scaleAnswersText.holds(marks);
    Decimal weight;
    // Stops at the first reading that counts. Without a scale the loop does not run, the weight
    // stays 0 and the caller is told that the reading failed.
    for (int read = 0; read < tries && weight.isZero() && touch.context.scale; ++read) {
        if (!asText) {
            weight = touch.context.scale->weight(port);
            if (weight < touch.tare)
                weight = 0;
            continue;
        }
        const QString answer = touch.context.scale->weightText(port);
        weight = number(answer.section(',', 0, 0));
        const QString units = answer.section(',', 1);
        const QString catties = units.section('.', 0, 0);
        const QString taels = units.section('.', 1, 1);
        const QString rest = units.section('.', 2);
        // An answer of "0.65,1.2.5" gives the weight 0.65 and the text "1斤2兩5"; with "0.2.5" after
        // the comma the first part is dropped, leaving "2兩5".
        touch.weightText = (catties.trimmed() == "0" ? QString() : catties + "斤") + taels + "兩" + rest;
        // A reading below the tare is no reading at all.
        if (weight < touch.tare)
            weight = 0;
    }
    // The quantity is the net weight: 0.50 on the scale with a tare of 0.02 gives 0.48. A reading
    // equal to the tare nets 0 and so counts as failed too.
    touch.quantity = weight.isZero() ? Decimal() : weight - touch.tare;
    return !touch.quantity.isZero();
}

void warnSafetyStock(TileTouch& touch, const Decimal& quantity)
{
    if (!touch.profile.safetyWarning.holds(touch.marks()) || !touch.goods)
        return;
    // With 10 in stock, 3 sold and a safety stock of 8, the 7 left raise the message; exactly 8
    // left would not. The sale goes on either way.
    const Decimal left = (*touch.goods)[sale::goods::quantity] - quantity;
    if (left < (*touch.goods)[sale::goods::safeqty])
        touch.inform("注意!銷售後庫存量: " + figures(left, touch.decimals().quantity) + " 將小於安全庫存");
}

bool mirrors(const TileTouch& touch)
{
    const SaleTileProfile& profile = touch.profile;
    return profile.mirrorLines.holds(touch.marks())
           && (!profile.mirrorLinesToo.isSet() || profile.mirrorLinesToo.holds(touch.marks()));
}

void mirrorLine(TileTouch& touch, const Row& line)
{
    writeScreenLine(touch, line, false);
}

// Reads the parts per unit from gnote15 and works each quantity out anew from the whole, so
// earlier touches do not pile up: "2" per unit and 3 units give 6.
void raiseParts(TileTouch& touch, const Decimal& quantity)
{
    for (Row& line : touch.host.opitem_v)
        if (isPartOf(touch, line))
            line.set(sale::opitem::tradeqty,
                     (number(line[sale::opitem::gnote15]) * quantity).rounded(touch.decimals().quantity));
}

// Takes the next key from the header, which must keep pace with the lines for keys to stay unique.
// When one touch appends several lines, the first remains the touched one. The reference answered
// holds only until the next append.
Row& appendLine(TileTouch& touch, const Decimal& lineNumber)
{
    const int key = touch.host.outp_v[sale::outp::imaxno] + 1;
    touch.host.outp_v.set(sale::outp::imaxno, key);
    touch.writtenKeys.push_back(key);
    if (!touch.touchedKey)
        touch.touchedKey = key;
    return touch.host.opitem_v.append().set(sale::opitem::line_no, lineNumber).set(sale::opitem::pkno, key);
}

} // namespace kevra
