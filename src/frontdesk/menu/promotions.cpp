/*
 * Runs the promotion passes over the line a goods touch has just added to an order. runPromotions
 * builds a Passes object, whose run goes through the passes the settings switch on; the first two
 * can refuse the touch, the later ones reprice the line or append goods offered through the host.
 * Each pass filters rows of its own promotion table by date and time before it acts. The passes
 * share the order's lines, so their sequence matters: a line that one pass marks Promoted no
 * longer counts in qualifyingQuantity for the next.
 */
#include "frontdesk/menu/promotions.h"

#include "store/database.h"

namespace kevra {

namespace {

/// The fields that every promotion table has under the same names.
struct PromotionFields {
    explicit PromotionFields(const Table& of) : table(of) {}

    // Stays declared ahead of the columns: members initialise in declaration order, and field()
    // reads the table.
    const Table& table;
    const Column tsmno = field("tsmno"), gpkno = field("gpkno"), begdate = field("begdate"), enddate = field("enddate"),
                 beghour = field("beghour"), begmin = field("begmin"), endhour = field("endhour"),
                 endmin = field("endmin"), promprice = field("promprice"), promdis = field("promdis");

private:
    Column field(std::string_view name) const { return *table.column(name); }
};

// Pads both parts to two digits so that comparing the texts compares the times: 9 and 5 give
// "09:05", which sorts before "10:00", while "9:5" would sort after it.
QString hhmm(int hour, int minute)
{
    return QString("%1:%2").arg(hour, 2, 10, QChar('0')).arg(minute, 2, 10, QChar('0'));
}

int number(const Row& row, const Column& column)
{
    return row.value(column).as<int>();
}

Decimal decimal(const Row& row, const Column& column)
{
    return row.value(column).as<Decimal>();
}

/// The date range holds today and the time of day lies within the hours, minute by minute. Hours that run past
/// midnight never match.
bool inWindow(const PromotionFields& p, const Row& row, const QDateTime& now)
{
    const QDate today = now.date();
    // Seconds are dropped, so an end of 14:00 still matches at 14:00:59.
    const QString time = now.time().toString("hh:mm");
    return row.value(p.begdate).as<QDate>() <= today && today <= row.value(p.enddate).as<QDate>()
           && hhmm(number(row, p.beghour), number(row, p.begmin)) <= time
           && time <= hhmm(number(row, p.endhour), number(row, p.endmin));
}

Expr ofGoods(const PromotionFields& p, const TouchedLine& touched)
{
    return p.tsmno == touched.menu && p.gpkno == touched.goods;
}

std::optional<Row> firstInWindow(Database& tables, const PromotionFields& p, const Expr& condition,
                                 const QDateTime& now)
{
    for (Row& row : tables.rows(from(p.table).where(condition)))
        if (inWindow(p, row, now))
            return std::move(row);
    return std::nullopt;
}

bool dayFlag(const Row& row, int day)
{
    return number(row, *row.table()->column("day" + std::to_string(day))) == 1;
}

bool isHoliday(Database& tables, const QDate& day)
{
    return tables.exists(from(holitem::table).where(holitem::holdate == day));
}

/// Days 1 to `last` all 0: the row holds on any day.
bool unrestricted(const Row& row, int last)
{
    for (int day = 1; day <= last; ++day)
        if (dayFlag(row, day))
            return false;
    return true;
}

/// The weekday's flag, and not on a holiday when the row says so.
bool dayAllows(Database& tables, const Row& row, const QDate& today)
{
    // Flags 1 to 7 are the weekdays, Monday first as in Qt's dayOfWeek, and 8 shuts out holidays.
    // With only `day1` and `day8` set, an ordinary Monday passes and a Monday found in holitem
    // does not.
    if (unrestricted(row, 8))
        return true;
    return dayFlag(row, today.dayOfWeek()) && !(dayFlag(row, 8) && isHoliday(tables, today));
}

struct PromotionPrice {
    Decimal price, percent;
};

/// The first row's price, or that of the first row for the line's size when it has one.
PromotionPrice priceFor(const PromotionFields& p, const Rows& rows, const Row& line)
{
    // Callers pass at least one row, as front() needs. A sized line takes the row whose `gsize`
    // equals its size; with no such row the result is a zero price and percent, which applyPrice
    // treats as no promotion.
    const QString size = line[opitem::sizerem].trimmed();
    if (size.isEmpty())
        return {decimal(rows.front(), p.promprice), decimal(rows.front(), p.promdis)};
    for (const Row& row : rows)
        if (row.value(*p.table.column("gsize")).as<QString>().trimmed() == size)
            return {decimal(row, p.promprice), decimal(row, p.promdis)};
    return {};
}

// A fixed price goes before a percentage. With saleprice2 at 200, no price and a percent of 80,
// the base becomes 160, and additions of 10 and 5 make saleprice 175. The base also replaces
// saleprice2, so a percentage from a later pass works on the 160.
void applyPrice(Row& line, const PromotionPrice& promotion, const Decimals& decimals)
{
    if (promotion.price.isZero() && promotion.percent.isZero())
        return;
    const Decimal base = promotion.price.isZero()
                             ? (line[opitem::saleprice2] * promotion.percent * 0.01_d).rounded(decimals.price)
                             : promotion.price;
    // A promotion price starts again from the base price, so the customer's discount no longer applies.
    line.set(opitem::saleprice2, base)
        .set(opitem::saleprice, base + line[opitem::oaddpri] + line[opitem::paddpri])
        .set(opitem::okind, Promoted);
}

class Passes {
public:
    // The clock is read once, so that the passes judge the same moment however long a chooser
    // stays open.
    Passes(MenuStation& station, MenuOrder& order, TouchedLine& touched)
        : m_station(station), m_order(order), m_touched(touched), m_now(station.clock()),
          m_decimals(station.settings.common.decimals)
    {
    }

    Refused run()
    {
        const FullMenuSettings& full = m_station.settings.full;
        if (full.timedSale && !timedSale())
            return Refused::TimedSale;
        if (full.timedPromotion && !timedPromotion())
            return Refused::TimedPromotion;
        if (full.quantityAddOn)
            quantityAddOn();
        if (full.amountThreshold)
            amountThreshold();
        if (full.combination)
            combination();
        return Refused::No;
    }

private:
    Database& tables() { return m_station.tables(); }
    // Looked up by index on each call, so no reference to the touched line is held while addLine
    // appends others.
    Row& line() { return m_order.lines.rows[m_touched.index]; }

    bool timedSale()
    {
        const PromotionFields p(promotion3::table);
        const Rows rows = tables().rows(from(p.table).where(ofGoods(p, m_touched)));
        // Goods without a row here are not limited in time; goods with rows are refused outside
        // the window of the first one.
        if (rows.empty())
            return true;
        if (!inWindow(p, rows.front(), m_now))
            return false;
        applyPrice(line(), priceFor(p, rows, line()), m_decimals);
        return true;
    }

    bool timedPromotion()
    {
        // Unlike in the timed sale, rows outside their window are dropped first, and goods left
        // with none keep their price and are not refused.
        const PromotionFields p(promotion1::table);
        Rows rows;
        for (Row& row : tables().rows(from(p.table).where(ofGoods(p, m_touched))))
            if (inWindow(p, row, m_now))
                rows.push_back(std::move(row));
        if (rows.empty())
            return true;
        const Row& first = rows.front();
        const QDate today = m_now.date();
        // A first row with any of its ten flags set is limited. Flags 1 to 7 allow their weekday,
        // 9 allows holidays whatever the weekday, and 8 bars holidays and overrides both, which is
        // why it is tested last.
        bool allowed = unrestricted(first, 10);
        if (!allowed) {
            const bool holiday = isHoliday(tables(), today);
            allowed = dayFlag(first, today.dayOfWeek()) || (dayFlag(first, 9) && holiday);
            if (dayFlag(first, 8) && holiday)
                allowed = false;
        }
        if (allowed)
            applyPrice(line(), priceFor(p, rows, line()), m_decimals);
        // `day10` decides what a day that is not allowed means: 1 refuses the goods, otherwise
        // they stay on the order at the price they had.
        return allowed || !dayFlag(first, 10);
    }

    // Takes the first row within its window and only then tests its days; if that row is barred
    // today the result is empty, and no later row is tried.
    std::optional<Row> dayRow(const PromotionFields& p, const Expr& condition)
    {
        auto row = firstInWindow(tables(), p, condition, m_now);
        if (row && !dayAllows(tables(), *row, m_now.date()))
            return std::nullopt;
        return row;
    }

    // Sets the mark that qualifyingQuantity skips, so the same quantity does not earn a second
    // offer.
    void markQualified(const QString& menu, int goods)
    {
        for (Row& other : m_order.lines)
            if (other[opitem::tsmno] == menu && other[opitem::tsgno] == goods)
                other.set(opitem::gnote15, "Y");
    }

    std::optional<Row> menuGoods(const QString& menu, int goods)
    {
        return tables().first(from(tsmmg::table).where(tsmmg::tsmno == menu && tsmmg::pkno == goods));
    }

    Decimal goodsCost(const QString& goodno)
    {
        const auto item = tables().first(from(goods::table).select({goods::cost}).where(goods::goodno == goodno));
        return item ? (*item)[goods::cost] : Decimal();
    }

    /// A line of its own keys, behind the lines of this touch.
    Row& addLine(const Row& offered, const QString& menu, int goods, const Decimal& quantity, const Decimal& price)
    {
        // Both the Promoted kind and the "Y" keep the added line out of qualifyingQuantity, so an
        // add-on does not earn another add-on.
        Row& added = m_order.lines.append();
        added.set(opitem::pkno, LineKey.next(m_order.header))
            .set(opitem::bpkno, BatchKey.next(m_order.header))
            .set(opitem::line_no, m_touched.nextLineNo)
            .set(opitem::goodno, offered[tsmmg::goodno])
            .set(opitem::goodname2, offered[tsmmg::goodname2])
            .set(opitem::tskno, offered[tsmmg::kpkno])
            .set(opitem::cost, goodsCost(offered[tsmmg::goodno]))
            .set(opitem::tsmno, menu)
            .set(opitem::tsgno, goods)
            .set(opitem::tradeqty, quantity)
            .set(opitem::saleprice, price)
            .set(opitem::saleprice2, price)
            .set(opitem::okind, Promoted)
            .set(opitem::gnote15, "Y");
        m_touched.nextLineNo += 1;
        return added;
    }

    void quantityAddOn()
    {
        using namespace promotion2;
        const auto row =
            dayRow(PromotionFields(promotion2::table), tsmno == m_touched.menu && gpkno == m_touched.goods);
        if (!row)
            return;
        const auto touchedGoods = menuGoods(m_touched.menu, m_touched.goods);
        const Row offered = menuGoods((*row)[tsmno2], (*row)[gpkno2]).value_or(Row(tsmmg::table));
        MenuAddOnOffer offer{.touchedName = touchedGoods ? (*touchedGoods)[tsmmg::goodname2] : QString(),
                             .goodno = offered[tsmmg::goodno],
                             .goodname = offered[tsmmg::goodname2],
                             .cost = goodsCost(offered[tsmmg::goodno]),
                             .listPrice = offered[tsmmg::listprice],
                             .kind = offered[tsmmg::kpkno],
                             .promotionPrice = (*row)[promprice],
                             .promotionPercent = (*row)[promdis],
                             .required = (*row)[tradeqty],
                             .offered = (*row)[tradeqty2],
                             .qualifying =
                                 qualifyingQuantity(m_order.lines, m_touched.menu, m_touched.goods, m_decimals)};
        // As many add-ons as the qualifying quantity holds the required one.
        if (!offer.qualifying.isZero() && offer.required > 0)
            offer.most = (offer.qualifying / offer.required).truncated(0) * offer.offered;
        // Below the required quantity nothing is offered. With 3 required and 1 offered, a
        // qualifying 7 gives 7 / 3 cut to 2, so `most` is 2; a qualifying 2 ends here.
        if (offer.required <= 0 || offer.required > offer.qualifying)
            return;
        const MenuAddOnAnswer answer = m_station.host.chooseAddOn(offer);
        if (!answer.taken || answer.quantity <= 0)
            return;
        // Done only once the offer is taken: a declined one leaves the lines unmarked, so they
        // still count at the next touch.
        markQualified(m_touched.menu, m_touched.goods);
        // A promotion price goes first; without one the percent is taken of the list price, so 50
        // percent of 120 gives 60.
        const Decimal price = offer.promotionPrice > 0
                                  ? offer.promotionPrice
                                  : (offer.promotionPercent * 0.01_d * offer.listPrice).rounded(m_decimals.price);
        addLine(offered, (*row)[tsmno2], (*row)[gpkno2], answer.quantity, price);
    }

    void amountThreshold()
    {
        using namespace promotion4;
        const PromotionFields p(promotion4::table);
        const auto row = dayRow(p, ofGoods(p, m_touched) && dstype == 2);
        if (!row)
            return;
        // The total leaves out deleted lines and the batch of this touch, so the rest of the order
        // has to reach the threshold: at 500, with the others at 480, a touched line of 100 gets
        // no promotion.
        Decimal others;
        for (const Row& other : m_order.lines)
            if (other[opitem::okind].trimmed() != Deleted && other[opitem::bpkno] != m_touched.batch)
                others += orderLineAmount(other, m_decimals);
        const Decimal threshold = (*row)[setamo];
        if (!threshold.isZero() && !others.isZero() && others >= threshold)
            applyPrice(line(), {(*row)[promprice], (*row)[promdis]}, m_decimals);
    }

    void combination()
    {
        using namespace promotion5;
        const PromotionFields p(promotion5::table);
        const auto row = dayRow(p, ofGoods(p, m_touched));
        if (!row || (*row)[tradeqty] <= 0)
            return;
        const Decimal qualifying = qualifyingQuantity(m_order.lines, (*row)[tsmno], (*row)[gpkno], m_decimals);
        if (qualifying.isZero() || (*row)[tradeqty] > qualifying)
            return;
        std::vector<CombinationOffer> offers;
        // The matched row serves only to test the quantity; what is offered is every row sharing
        // its `promno`, in line order.
        for (Row& each : tables().rows(from(table).where(promno == (*row)[promno]).orderBy({line_no}))) {
            const Row offered = menuGoods(each[tsmno2], each[gpkno2]).value_or(Row(tsmmg::table));
            each.set(goodname2, offered[tsmmg::goodname2])
                .set(mkdname, offered[tsmmg::mkdname])
                .set(saleprice, offered[tsmmg::listprice]);
            // Filled in before the chooser opens, because the added line is later charged the
            // price held in the offer.
            if (each[promprice].isZero())
                each.set(promprice, (each[saleprice] * 0.01_d * each[promdis]).rounded(m_decimals.price));
            const Decimal quantity = each[tradeqty2];
            offers.push_back({std::move(each), false, quantity});
        }
        m_station.host.chooseCombination(offers);
        for (const CombinationOffer& taken : offers) {
            if (!taken.taken)
                continue;
            markQualified(m_touched.menu, m_touched.goods);
            const Row offered = menuGoods(taken.offer[tsmno2], taken.offer[gpkno2]).value_or(Row(tsmmg::table));
            addLine(offered, taken.offer[tsmno2], taken.offer[gpkno2], taken.quantity, taken.offer[promprice])
                .set(opitem::goodname2, taken.offer[goodname2]);
        }
    }

    MenuStation& m_station;
    MenuOrder& m_order;
    TouchedLine& m_touched;
    const QDateTime m_now;
    const Decimals& m_decimals;
};

} // namespace

// Each quantity is rounded before it is added: with no decimals, two lines of 0.6 count as 1 + 1 =
// 2, not as 1.2 rounded to 1.
Decimal qualifyingQuantity(const Lines& lines, const QString& menu, int goods, const Decimals& decimals)
{
    Decimal quantity;
    for (const Row& line : lines) {
        const QString kind = line[opitem::okind].trimmed();
        if (line[opitem::tsmno] == menu && line[opitem::tsgno] == goods && kind != Attached && kind != Deleted
            && kind != Discounted && kind != Promoted && line[opitem::gnote15] != "Y")
            quantity += line[opitem::tradeqty].rounded(decimals.quantity);
    }
    return quantity;
}

// Works on the order and on `touched` in place. A refused line is still among the order's lines on
// return, and nextLineNo has moved on by one for each line added.
Refused runPromotions(MenuStation& station, MenuOrder& order, TouchedLine& touched)
{
    return Passes(station, order, touched).run();
}

} // namespace kevra
