#include "sample/sample_company.h"

#include "sample/masters.h"
#include "schema/tables.h"

namespace kevra {

namespace {

/// Works through the days; each document leaves what follows from it in the diary.
class Business {
public:
    Business(Context& context, const SampleSize& size, quint32 seed)
        : m_context(context), m_size(size), m_clerk(context, seed),
          m_masters(
              context.db().transaction([&] { return writeMasters(context, m_clerk, size.customers, size.items); }))
    {
    }

    void work(int day)
    {
        m_day = day;
        // The first purchases stock the whole catalogue.
        const int opening = (m_size.items + ItemsInPurchase - 1) / ItemsInPurchase;
        for (int count = day == 0 ? opening : dueToday(m_size.purchases - opening); count > 0; --count)
            buy();
        for (int count = day == 0 ? 0 : dueToday(m_size.contracts); count > 0; --count)
            rentOut();
        while (!m_diary.empty() && m_diary.begin()->first <= day)
            m_diary.extract(m_diary.begin()).mapped()();
    }

private:
    static constexpr int ItemsInPurchase = 5;

    int dueToday(qint64 inAll) const { return int(inAll * m_day / m_size.days - inAll * (m_day - 1) / m_size.days); }
    void later(int days, std::function<void()> task) { m_diary.emplace(m_day + days, std::move(task)); }

    void buy()
    {
        Rows items;
        while (items.size() < ItemsInPurchase)
            items.push_back(m_masters.items[m_nextItem++ % m_masters.items.size()]);
        const Row purchase = m_clerk.post(m_clerk.purchase(m_clerk.oneOf(m_masters.suppliers), items));
        if (m_nextItem % (8 * ItemsInPurchase) == ItemsInPurchase)
            later(3, [=, this] { m_clerk.post(m_clerk.purchaseReturnOf(purchase)); });
        later(m_clerk.between(25, 45), [=, this] { m_clerk.post(m_clerk.paymentFor(purchase)); });
    }

    void rentOut()
    {
        Slip slip = m_clerk.contract(m_clerk.oneOf(m_masters.customers),
                                     m_clerk.someOf(m_masters.items, m_clerk.between(2, 8)));
        const int days = int(slip.header[rent::brdate].daysTo(slip.header[rent::erdate]));
        const bool byInstalments = days == 30 && m_clerk.chance(60);
        if (byInstalments)
            m_clerk.splitIntoInstalments(slip, 2);
        const Row contract = m_clerk.post(slip);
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
        later(days + m_clerk.between(2, 25), [=, this] { m_clerk.post(m_clerk.receiptFor({contract})); });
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

    Context& m_context;
    SampleSize m_size;
    Clerk m_clerk;
    Masters m_masters;
    std::multimap<int, std::function<void()>> m_diary;
    size_t m_nextItem = 0;
    int m_day = 0;
    bool m_isRemindedToday = false;
};

void nameCompany(Settings& settings)
{
    settings.setValue(setting::title, "凱瑞設備租賃股份有限公司");
    settings.setValue(setting::address, "台北市內湖區成功路二段100號");
    settings.setValue(setting::tel, "02-2790-0100");
    settings.setValue(setting::fax, "02-2790-0101");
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
}

} // namespace kevra
