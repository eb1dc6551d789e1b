/*
 * Plays the counter of the sample company day by day: random sales are built, paid in varied ways
 * and stored through the cashier's rules. A sale goes from ringUp to pay to checkOut, and now and
 * then it is parked on the way. The context's clock is set for each sale and put back afterwards,
 * while m_sales turns both the staff and the ways of paying. setUp has to run first, because
 * ringUp picks from the staff it stores, and openDay comes before the day's sales so that there is
 * a roll to invoice from.
 */
#include "sample/front_desk.h"

#include "frontdesk/rules/cashier_held_sales.h"
#include "frontdesk/rules/cashier_invoice.h"
#include "frontdesk/rules/cashier_payment.h"
#include "frontdesk/rules/cashier_save.h"
#include "frontdesk/rules/invoice_rolls.h"
#include "shell/numbering.h"

namespace kevra {

namespace {

constexpr char Store[] = "TP";
constexpr int TilesInPage = 18;
constexpr int Pages = 4;
constexpr char RollSize[] = "00050000";

/// "AB", "CD", … : each period's roll has a track of its own.
QString trackOf(int roll)
{
    // Roll 0 gives AB, roll 1 CD and roll 12 YZ; roll 13 starts again at AB.
    return QString(QChar(u'A' + roll * 2 % 26)) + QChar(u'A' + (roll * 2 + 1) % 26);
}

/// The whole hundreds that the amount holds.
Decimal hundredsIn(const Decimal& amount)
{
    // The rounding may go up, so a hundred is taken off when the result passes the amount: 1,260
    // becomes 1,300, then 1,200.
    const Decimal hundreds = (amount / 100).rounded(0) * 100;
    return hundreds > amount ? hundreds - 100 : hundreds;
}

} // namespace

FrontDesk::FrontDesk(Context& context, Clerk& clerk, const Masters& masters,
                     std::function<void(int, std::function<void()>)> later)
    : m_context(context), m_clerk(clerk), m_masters(masters), m_later(std::move(later))
{
}

void FrontDesk::setUp(const Rows& staff)
{
    // ringUp divides by the size of this list, so it must not be empty.
    m_staff = staff;
    Settings& settings = m_context.settings;
    settings.set(pos::frontDeskStore, Store);
    // Walk-in customers are booked on the first customer, as the counter's member.
    settings.set(pos::defaultMember, m_masters.customers.front()[ctm::ctmno]);
    settings.set(pos::issuesOnSave, "1");
    settings.save();

    Database& database = m_context.db();
    database.save(Row(company::table, {{company::titleno, "01"},
                                       {company::titlename, settings.value(setting::title)},
                                       {company::idno, settings.value(setting::taxNumber)},
                                       {company::addresss, settings.value(setting::address)},
                                       {company::tel1, settings.value(setting::tel)}}));
    database.save(
        Row(possch::table,
            {{possch::schno, "1"}, {possch::schname, "早班"}, {possch::scbdate, "08:30"}, {possch::scedate, "14:00"}}));
    database.save(
        Row(possch::table,
            {{possch::schno, "2"}, {possch::schname, "晚班"}, {possch::scbdate, "14:00"}, {possch::scedate, "19:30"}}));
    // Fills at most 72 tiles and writes no empty page: 20 items give one full page and a second
    // with two tiles.
    for (int page = 0; page < Pages && page * TilesInPage < int(m_masters.items.size()); ++page) {
        Row row(posgset::table, {{posgset::thno, QString("P%1").arg(page + 1)},
                                 {posgset::thname, QString("常用設備%1").arg(page + 1)}});
        for (int tile = 0; tile < TilesInPage; ++tile) {
            const int index = page * TilesInPage + tile;
            if (index < int(m_masters.items.size()))
                row.setValue(*posgset::table.column("goodno" + std::to_string(tile + 1)),
                             m_masters.items[index][goods::goodno]);
        }
        database.save(row);
    }
}

void FrontDesk::openDay()
{
    // The first call registers a roll whatever the date; after that only the 1st of an odd month
    // does. Call it once a day: a skipped 1st leaves the old roll in use, and a second call on it
    // registers another.
    const QDate today = m_context.today();
    if (m_rolls > 0 && (today.month() % 2 == 0 || today.day() != 1))
        return;
    // The count is raised only afterwards, so the first roll is AB, and the second, CD, is the
    // first to get the mark.
    const QString key = registerInvoiceRoll(m_context, {trackOf(m_rolls), "00000001", RollSize});
    // Every other roll numbers each page of a duplicate invoice, as a triplicate one is.
    if (m_rolls++ % 2 == 1)
        m_context.db().update(recpseq::tradeno == key, {{recpseq::rfixmark, 1}});
}

Sale FrontDesk::ringUp(const QString& shift)
{
    Sale sale = newSale(m_context, shift);
    // Sales go round the staff in turn. Only sell raises m_sales, so the sales that one call of
    // holdSome parks share a clerk.
    const Row& clerk = m_staff[m_sales % m_staff.size()];
    sale.header.set(rent::salesno, clerk[sales::salesno]);
    // A firm wants its tax invoice; a walk-in takes the duplicate one, and now and then an export goes tax-free.
    if (m_clerk.chance(35)) {
        const Row& firm = m_clerk.oneOf(m_masters.customers);
        changeCustomer(sale, m_context.db(), firm[ctm::ctmno], m_context.settings);
        sale.kind = m_clerk.chance(8) ? TaxKind::ZeroRated : TaxKind::Triplicate;
        // A tax invoice names its buyer by tax number, which the cashier keys in with 統一編號.
        if (sale.kind == TaxKind::Triplicate)
            sale.header.set(rent::idno, firm[ctm::idno]);
    } else {
        sale.kind = TaxKind::Duplicate;
    }
    if (m_clerk.chance(10))
        sale.mode = SaleMode::BuyOut;
    // One day is twice as likely as each other length. A purchase counts as one day, so that its
    // quantity is just the pieces.
    const int days = sale.mode == SaleMode::BuyOut ? 1 : m_clerk.oneOf(std::array{1, 1, 2, 3, 7});
    // Both dates count as rented: 3 days from the 10th end on the 12th.
    sale.header.set(rent::brdate, m_context.today()).set(rent::erdate, m_context.today().addDays(days - 1));

    for (const Row& item : m_clerk.someOf(m_masters.items, m_clerk.between(1, 3))) {
        const int out = std::min(m_clerk.between(1, 2), m_clerk.onHand(Store, item[goods::goodno]));
        if (out <= 0)
            continue;
        // By code, or by the barcode that the scanner reads.
        const QString code = m_clerk.chance(50) ? item[goods::goodno] : item[goods::gbarcode];
        const std::optional<int> index = addItem(sale, m_context, code);
        if (!index)
            continue;
        const Row& line = sale.lines.rows[*index];
        // Kept as addItem set it and handed back unchanged, since the panel takes quantity and
        // price together. The quantity is pieces times days: 2 pieces for 3 days make 6.
        const Decimal price = line[rentitem::saleprice];
        applyPanel(sale, line[rentitem::line_no], {.quantity = out * days, .price = price, .out = out},
                   m_context.settings);
    }
    totalSale(sale, m_context.settings);
    return sale;
}

void FrontDesk::pay(Sale& sale)
{
    Row& header = sale.header;
    const Decimal due = header[rent::tamount];
    const bool isWalkIn = header[rent::ctmno] == m_context.settings.get(pos::defaultMember).trimmed();
    // The way of paying turns over eight sales. Remainders 0 and 7 reach the cash default, and
    // cases 2 and 4 fall through to the next when their condition fails.
    switch (m_sales % 8) {
    case 1:
        header.set(rent::crdpay, due).set(rent::crdno, "4563180012345678");
        break;
    case 2:
        if (due > 1000) {
            header.set(rent::billpay, 1000).set(rent::cashpay, due - 1000);
            break;
        }
        [[fallthrough]];
    case 3:
        header.set(rent::pcardpay, due);
        break;
    case 4:
        if (!isWalkIn) {
            header.set(rent::debtamt, due);
            break;
        }
        [[fallthrough]];
    case 5:
        header.set(rent::othpay1, due);
        break;
    case 6: {
        // The odd dollars are let go.
        const Decimal allowance = due - hundredsIn(due);
        // 1,240 gives a discount of 40 and 1,200 in cash, which together still make the amount
        // due.
        header.set(rent::discount, allowance).set(rent::cashpay, due - allowance);
        break;
    }
    // Adding 99 turns rounding down into rounding up: 1,201 gives 1,300 and 1,200 stays 1,200.
    default:
        // Cash rounded up to the next hundred, with change.
        header.set(rent::cashpay, hundredsIn(due + 99));
    }
    if (sale.mode == SaleMode::Rental && m_clerk.chance(25))
        header.set(rent::depcash, 1000 * m_clerk.between(1, 5));
    workOutChange(header);
}

void FrontDesk::checkOut(Sale& sale)
{
    const QDate today = m_context.today();
    // A zero-rated sale takes nothing from the invoice roll and draws its contract number from a
    // numbering of its own.
    if (sale.kind == TaxKind::ZeroRated) {
        sale.header.set(rent::tradeno, zeroTaxContractNumbering(m_context.settings).take(m_context, today));
    } else {
        const Row roll = checkInvoiceRoll(m_context.db(), m_context.settings, today);
        const bool perPage = sale.kind == TaxKind::Triplicate || roll[recpseq::rfixmark] == 1;
        const std::optional<QString> invoice = takeInvoiceNumber(
            m_context.db(), roll[recpseq::tradeno], perPage ? InvoiceKind::Triplicate : InvoiceKind::Duplicate);
        // When the roll yields no number the sale is stored all the same, without setting recpno
        // here.
        if (invoice)
            sale.header.set(rent::recpno, *invoice);
        sale.header.set(rent::tradeno, drawContractNumber(m_context, today));
    }
    const SaleNumbers numbers = takeDocumentNumbers(m_context, sale, sale.header[rent::tradeno]);
    storeSale(m_context, sale, numbers);
    if (sale.mode == SaleMode::Rental && !numbers.issue.isEmpty()) {
        // Undoes the end date from ringUp: the 10th to the 12th make 3 days, so the goods come
        // back on the 13th.
        const int days = int(sale.header[rent::brdate].daysTo(sale.header[rent::erdate])) + 1;
        const QString issue = numbers.issue;
        // This runs on a later day, so it keeps the issue's number and reads the row afresh, doing
        // nothing if it is gone. It also holds this object, which must still exist then.
        m_later(days, [this, issue] {
            if (const std::optional<Row> issued = m_context.db().find(rtoutp::tradeno, issue))
                m_clerk.post(m_clerk.returnOf(*issued));
        });
    }
}

/// The till's clock at a moment of the day, so that each sale and its receipt carry the time it was rung up.
void FrontDesk::at(QTime time)
{
    // The date is read before the clock is replaced; the new clock stands still until the next
    // call.
    const QDateTime moment(m_context.today(), time);
    m_context.clock = [moment] { return moment; };
}

void FrontDesk::sell(int count)
{
    // Puts the old clock back on every way out, an exception included.
    const auto restoreClock = qScopeGuard([this, clock = m_context.clock] { m_context.clock = clock; });
    constexpr int OpeningHours = 11 * 3600;
    // With 10 sales, the one at done = 5 comes 5 * 39600 / 10 = 19800 seconds after 08:30, at
    // 14:00, just when the shift changes. A sale dropped for want of items still moves m_sales on.
    for (int done = 0; done < count; ++done, ++m_sales) {
        // From the opening at 08:30 to 19:30, the morning shift until 14:00.
        at(QTime(8, 30).addSecs(done * OpeningHours / count));
        const QString shift = done < count / 2 ? "1" : "2";
        Sale sale = ringUp(shift);
        if (!sale.hasItems())
            continue;
        // The customer steps aside for a moment; the sale is parked and taken back.
        if (sale.mode == SaleMode::Rental && m_clerk.chance(5)) {
            const QString key = holdSale(m_context.db(), sale);
            sale = newSale(m_context, shift);
            recallSale(m_context, key, sale);
        }
        pay(sale);
        checkOut(sale);
    }
}

void FrontDesk::holdSome(int count)
{
    const auto restoreClock = qScopeGuard([this, clock = m_context.clock] { m_context.clock = clock; });
    for (int done = 0; done < count; ++done) {
        // Seven minutes apart from 19:05; up to 8 sales keep the minute below 60, as 5 + 7 * 7 =
        // 54.
        at(QTime(19, 5 + 7 * done));
        Sale sale = ringUp("2");
        if (sale.hasItems())
            holdSale(m_context.db(), sale);
    }
}

} // namespace kevra
