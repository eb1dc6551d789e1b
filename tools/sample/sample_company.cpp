#include "sample/sample_company.h"

#include "cashbook/rules/voucher.h"
#include "frontdesk/rules/staff_clock.h"
#include "sample/front_desk.h"
#include "schema/tables.h"
#include "serials/rules/serial_batch.h"
#include "shell/counters.h"
#include "shell/numbering.h"
#include "stock/rules/sheet_lines.h"
#include "stock/rules/stocktaking.h"

namespace kevra {

namespace {

/// The kinds numbered by letter and five digits that a busy company runs through in a few years.
struct RunningKind {
    const Position& letter;
    Field<QString> counter;
};
const RunningKind BusyKinds[] = {{pos::receiptLetter, reseqno::chseqno},
                                 {pos::issueLetter, reseqno::rtoseqno},
                                 {pos::returnLetter, reseqno::reobseqno},
                                 {pos::depositLetter, reseqno::guseqno},
                                 {pos::refundLetter, reseqno::bguseqno}};

/// Whether the documents of one kind would run past the five digits of running numbers: a contract may bring two
/// receipts.
bool outgrowsRunningNumbers(const SampleSize& size)
{
    return 2 * (size.contracts + size.frontDeskSales) > 99'999;
}

/// A new year's letter for each busy kind and its counter back at the start, as the numbering page sets them.
void turnLetters(Context& context)
{
    Database& database = context.db();
    for (const RunningKind& kind : BusyKinds) {
        const QString letter(QChar(context.settings.get(kind.letter).front().unicode() + 1));
        context.settings.set(kind.letter, letter);
        database.save(counterRecord(database, *kind.counter.table).set(kind.counter, letter + "00000"));
    }
    context.settings.save();
}

/// Works through the days; each document leaves what follows from it in the diary.
class Business {
public:
    Business(Context& context, const SampleSize& size, quint32 seed)
        : m_context(context), m_size(size), m_clerk(context, seed),
          m_masters(
              context.db().transaction([&] { return writeMasters(context, m_clerk, size.customers, size.items); })),
          m_counterStaff(context.db().rows(from(sales::table).orderBy({sales::salesno}).limit(2))),
          m_frontDesk(context, m_clerk, m_masters,
                      [this](int days, std::function<void()> task) { later(days, std::move(task)); })
    {
        m_frontDesk.setUp(m_counterStaff);
        // A company of that size numbers its contracts by the month.
        if (outgrowsRunningNumbers(size)) {
            context.settings.set(pos::contractNumbering, "3");
            context.settings.save();
        }
    }

    void writeCheques(Context& context) { kevra::writeCheques(context, m_masters, m_size.cheques); }

    void work(int day)
    {
        m_day = day;
        if (day > 0 && outgrowsRunningNumbers(m_size) && m_context.today().dayOfYear() == 1)
            turnLetters(m_context);
        // The first purchases stock the whole catalogue.
        const int opening = (m_size.items + ItemsInPurchase - 1) / ItemsInPurchase;
        for (int count = day == 0 ? opening : dueToday(m_size.purchases - opening); count > 0; --count)
            buy();
        for (int count = day == 0 ? 0 : dueToday(m_size.contracts); count > 0; --count)
            rentOut();
        while (!m_diary.empty() && m_diary.begin()->first <= day)
            m_diary.extract(m_diary.begin()).mapped()();
        m_frontDesk.openDay();
        if (day > 0) {
            staffTheCounter();
            m_frontDesk.sell(dueToday(m_size.frontDeskSales));
        }
        if (day % 30 == 25)
            keepCashBook();
        if (day == m_size.days) {
            countStock();
            m_frontDesk.holdSome(2);
        }
    }

private:
    static constexpr int ItemsInPurchase = 5;

    /// In purchases; without serials, never.
    int serialsEvery() const
    {
        return m_size.serials > 0 ? std::max(3 * m_size.purchases / m_size.serials, 1) : m_size.purchases + 1;
    }
    int dueToday(qint64 inAll) const { return int(inAll * m_day / m_size.days - inAll * (m_day - 1) / m_size.days); }
    void later(int days, std::function<void()> task) { m_diary.emplace(m_day + days, std::move(task)); }

    void buy()
    {
        Rows items;
        while (items.size() < ItemsInPurchase)
            items.push_back(m_masters.items[m_nextItem++ % m_masters.items.size()]);
        const Row purchase = m_clerk.post(m_clerk.purchase(m_clerk.oneOf(m_masters.suppliers), items));
        if (++m_purchases % serialsEvery() == 0)
            recordSerials(purchase, items.front());
        if (m_nextItem % (8 * ItemsInPurchase) == ItemsInPurchase)
            later(3, [=, this] { m_clerk.post(m_clerk.purchaseReturnOf(purchase)); });
        later(m_clerk.between(25, 45), [=, this] { m_clerk.post(m_clerk.paymentFor(purchase)); });
    }

    /// A day at the counter, with overtime now and then.
    void staffTheCounter()
    {
        const QDate today = m_context.today();
        if (today.dayOfWeek() == Qt::Sunday)
            return;
        for (const Row& member : m_counterStaff) {
            const QString code = member[sales::salesno];
            const QDateTime start(today, QTime(8, m_clerk.between(40, 59)));
            punch(m_context.db(), Punch::In, code, start);
            const QDateTime end = start.addSecs(9 * 3600 + m_clerk.between(0, 40) * 60);
            punch(m_context.db(), Punch::Out, code, end);
            if (m_clerk.chance(20)) {
                punch(m_context.db(), Punch::OvertimeStart, code, end.addSecs(600));
                punch(m_context.db(), Punch::OvertimeEnd, code, end.addSecs(600 + m_clerk.between(30, 150) * 60));
            }
        }
    }

    void rentOut()
    {
        Slip slip = m_clerk.contract(m_clerk.oneOf(m_masters.customers),
                                     m_clerk.someOf(m_masters.items, m_clerk.between(2, 8)));
        // Nothing of it on the shelves today.
        if (slip.lines->size() == 0)
            return;
        // Invoiced sales carry the numbers of one roll of the sample track.
        if (slip.header[rent::taxmark] != 3)
            slip.header.set(rent::recpno, "KV" + QString::number(++m_invoices).rightJustified(8, u'0'))
                .set(rent::taxamount, slip.header[rent::amount]);
        const int days = int(slip.header[rent::brdate].daysTo(slip.header[rent::erdate]));
        // A monthly rental is paid in instalments, and so is the last day's first one, so that one stands open.
        const bool byInstalments = days == 30 || (m_day == m_size.days && !std::exchange(m_isSplitToday, true));
        if (byInstalments)
            m_clerk.splitIntoInstalments(slip, 2);
        const Row contract = m_clerk.post(slip);
        if (m_contractsMade++ % 6 == 0)
            rentSerialOut(contract);
        const Row issue = m_clerk.post(m_clerk.issueOf(contract));
        const int overdue = m_clerk.chance(15) ? 25 : m_clerk.between(0, 2);
        later(days + overdue, [=, this] { m_clerk.post(m_clerk.returnOf(issue)); });

        if (m_clerk.chance(30)) {
            const Row deposit = m_clerk.post(m_clerk.depositOn(contract));
            later(days + overdue + 1, [=, this] { m_clerk.post(m_clerk.refundOf(deposit)); });
        }
        if (byInstalments)
            later(1, [=, this] { m_clerk.post(m_clerk.receiptFor({contract}, 50)); });
        // The day's work always leaves something to do, so that the open list is never empty.
        if (m_clerk.chance(12) || (m_day == m_size.days && !std::exchange(m_isRemindedToday, true)))
            remindOfReturn(contract, days);
        if (m_clerk.chance(10))
            takeCall(contract);
        later(days + m_clerk.between(2, 25), [=, this] { m_clerk.post(m_clerk.receiptFor({contract})); });
    }

    /// Three units of the receipt's first item come with serials, under a year's warranty.
    void recordSerials(const Row& purchase, const Row& item)
    {
        const QString receipt = purchase[inp::tradeno];
        Lines batch(snbatch::table);
        for (int unit = 1; unit <= 3; ++unit) {
            const QString serial = QString("SN%1%2").arg(receipt.right(5)).arg(unit, 2, 10, QChar('0'));
            batch.append().set(pdsn::sno, serial).set(pdsn::goodno, item[goods::goodno]).set(pdsn::lotno, receipt);
            m_unsoldSerials.emplace_back(serial, item[goods::goodno]);
        }
        storePurchaseSerials(m_context, batch, {.receipt = receipt, .warrantyEnd = m_context.today().addYears(1)});
    }

    /// A unit with a serial that the contract rents out goes to its customer.
    void rentSerialOut(const Row& contract)
    {
        const Rows lines =
            m_context.db().rows(from(rentitem::table).where(rentitem::tradeno == contract[rent::tradeno]));
        const auto unit = std::ranges::find_if(m_unsoldSerials, [&](const auto& serial) {
            return std::ranges::any_of(lines, [&](const Row& line) { return line[rentitem::goodno] == serial.second; });
        });
        if (unit == m_unsoldSerials.end())
            return;
        Lines batch(snbatch::table);
        batch.append()
            .set(pdsn::sno, unit->first)
            .set(pdsn::goodno, unit->second)
            .set(snbatch::contract, contract[rent::tradeno])
            .set(pdsn::ctmno, contract[rent::ctmno]);
        storeRentalSerials(m_context, batch,
                           {.warrantyEnd = m_context.today().addYears(1), .buyDate = m_context.today()});
        m_unsoldSerials.erase(unit);
    }

    /// A to-do item for the day before the goods are due back, closed once they are.
    void remindOfReturn(const Row& contract, int days)
    {
        const QDate today = m_context.today();
        const QString number = toDoNumbering(m_context.settings).take(m_context, today);
        const QString staff = contract[rent::salesno];
        m_context.db().save(
            Row(wkmsg::table, {{wkmsg::tradeno, number},
                               {wkmsg::kindno, m_clerk.oneOf(std::array{"客戶服務", "送貨安排", "設備檢查"})},
                               {wkmsg::tradedate, today},
                               {wkmsg::tradetime, QString("%1:%2:00")
                                                      .arg(m_clerk.between(8, 17), 2, 10, QChar('0'))
                                                      .arg(m_clerk.between(0, 59), 2, 10, QChar('0'))},
                               {wkmsg::wksub, "提醒客戶歸還租賃單 " + contract[rent::tradeno]},
                               {wkmsg::wkmemo, "到期前一天致電客戶,確認歸還時間與取貨地點。"},
                               {wkmsg::tsalesno, staff},
                               {wkmsg::salesno, staff},
                               {wkmsg::pshipdate, contract[rent::erdate].addDays(-1)},
                               {wkmsg::pshiptime, "17:00:00"},
                               {wkmsg::impmark, m_clerk.between(0, 9)},
                               {wkmsg::msgtype, "待處理"}}));
        later(days, [=, this] {
            m_context.db().update(wkmsg::tradeno == number, {{wkmsg::okmark, 1},
                                                             {wkmsg::okdate, m_context.today()},
                                                             {wkmsg::oktime, "16:30:00"},
                                                             {wkmsg::msgtype, "已完成"},
                                                             {wkmsg::okmemo, "客戶已確認歸還。"},
                                                             {wkmsg::wkhour, m_clerk.between(5, 30)}});
        });
    }

    /// The customer rings about the contract; the message is answered the next day.
    void takeCall(const Row& contract)
    {
        const QDate today = m_context.today();
        const std::optional<Row> customer = m_context.db().find(ctm::ctmno, contract[rent::ctmno]);
        if (!customer)
            return;
        const QString number = phoneMessageNumbering(m_context.settings).take(m_context, today);
        m_context.db().save(
            Row(svevent::table,
                {{svevent::tradeno, number},
                 {svevent::tradedate, today},
                 {svevent::tradetime, QString("%1:%2")
                                          .arg(m_clerk.between(8, 17), 2, 10, QChar('0'))
                                          .arg(m_clerk.between(0, 59), 2, 10, QChar('0'))},
                 {svevent::ctmno, (*customer)[ctm::ctmno]},
                 {svevent::ctmname, (*customer)[ctm::ctmname]},
                 {svevent::tel, (*customer)[ctm::tel1]},
                 {svevent::attention, (*customer)[ctm::attention]},
                 {svevent::address, (*customer)[ctm::addressc]},
                 {svevent::askmemo, m_clerk.oneOf(std::array{"詢問租期可否延長一週,請回電。",
                                                             "設備運轉有異音,請安排人員查看。", "請寄送本月對帳單。"})},
                 {svevent::salesno, contract[rent::salesno]},
                 {svevent::tsalesno, contract[rent::salesno]},
                 {svevent::svokdate, today.addDays(1)}}));
        later(1, [=, this] {
            m_context.db().update(svevent::tradeno == number, {{svevent::clsmark, 1},
                                                               {svevent::clsdate, m_context.today()},
                                                               {svevent::wksos, "已回電客戶,處理完畢。"}});
        });
    }

    /// Counts the Taipei store on the last day: a few items are a piece short.
    void countStock()
    {
        Row sheet(sgoods::table, {{sgoods::stno, "TP"}, {sgoods::datadate, m_context.today()}});
        sheet.set(sgoods::tradeno, stocktakingNumbering(m_context.settings).take(m_context));
        Lines lines(sgitem::table);
        fillFromStore(m_context.db(), sheet, lines);
        for (size_t index = 0; index < lines.rows.size(); index += 7) {
            Row& line = lines.rows[index];
            line.set(sgitem::factqty, std::max(line[sgitem::baseqty] - 1, Decimal()));
        }
        saveDocument(m_context, CountSheet{sheet, lines});
    }

    /// The month's rent and power, and now and then a repair paid at the counter.
    void keepCashBook()
    {
        Context& context = m_context;
        Row voucher(cash::table, {{cash::datadate, context.today()}});
        Lines lines(cashi::table);
        lines.append().set(cashi::itemno, "6100").set(cashi::rem, "倉庫租金").set(cashi::tpriceb, 60000);
        // Without the clerk's dice, which would change every document after it.
        const int month = m_day / 30;
        lines.append()
            .set(cashi::itemno, "6200")
            .set(cashi::rem, "台電電費")
            .set(cashi::tpriceb, 4000 + month % 6 * 1000);
        if (month % 2 == 1)
            lines.append().set(cashi::itemno, "4200").set(cashi::rem, "設備維修").set(cashi::tpricea, 3500);
        lines.renumber(cashi::line_no);
        voucher.set(cash::tradeno, voucherNumbering(context.settings).take(context));
        settleVoucher(voucher, lines);
        context.db().save(voucher);
        lines.save(context.db());
    }

    Context& m_context;
    SampleSize m_size;
    Clerk m_clerk;
    Masters m_masters;
    std::multimap<int, std::function<void()>> m_diary;
    Rows m_counterStaff;
    FrontDesk m_frontDesk;
    size_t m_nextItem = 0;
    int m_day = 0;
    bool m_isRemindedToday = false;
    bool m_isSplitToday = false;
    int m_invoices = 0;
    int m_purchases = 0;
    int m_contractsMade = 0;
    /// Serial and item of the units received with serials and not yet rented out.
    std::vector<std::pair<QString, QString>> m_unsoldSerials;
};

void nameCompany(Settings& settings)
{
    settings.setValue(setting::title, "凱瑞設備租賃股份有限公司");
    settings.setValue(setting::taxNumber, "28915434");
    settings.setValue(setting::address, "台北市內湖區成功路二段100號");
    settings.setValue(setting::tel, "02-2790-0100");
    settings.setValue(setting::fax, "02-2790-0101");
    // A domain kept for examples, so a mail tried from the sample reaches nobody.
    settings.setValue(setting::mail, "service@example.com");
    settings.save();
}

} // namespace

void writeSampleCompany(Context& context, const SampleSize& size, quint32 seed,
                        const std::function<void(int, int)>& progress)
{
    const QDate firstDay = context.today().addDays(-size.days);
    const auto restoreClock = qScopeGuard([&context, clock = context.clock] {
        context.clock = clock;
        context.refreshToday();
    });
    const auto goTo = [&](int day) {
        context.clock = [=] { return firstDay.addDays(day).startOfDay(); };
        context.refreshToday();
    };

    nameCompany(context.settings);
    goTo(0);
    Business business(context, size, seed);
    for (int day = 0; day <= size.days; ++day) {
        goTo(day);
        // Nobody else is at work, so it runs once; one commit a day is what makes years of data feasible.
        context.db().transaction([&] { business.work(day); });
        if (progress)
            progress(day, size.days);
    }
    context.db().transaction([&] { business.writeCheques(context); });
}

} // namespace kevra
