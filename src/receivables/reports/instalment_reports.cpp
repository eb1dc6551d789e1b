/*
 * Turns the criteria of a report window into queries over instalments and hands the rows, with a
 * layout name and the values to print, to the report engine. The conditions for open, earlier and
 * due instalments are shared, so the reports draw the same borders between periods. The statement
 * is made for one customer, from a row such as the customer query gives. The write-off report
 * starts from receipt lines instead and finishes its join in memory.
 */
#include "receivables/reports/instalment_reports.h"

#include "base/text.h"
#include "receivables/reports/report_criteria.h"
#include "receivables/rules/named_rows.h"
#include "receivables/rules/receipt.h"
#include "receivables/rules/write_off.h"

namespace kevra {

using namespace criterion;

namespace {

Expr isOpen()
{
    return instalmentBalance() != 0;
}

Expr isDueEarlier(const Row& criteria)
{
    return rentitemd::ppaydate < criteria[instalmentDays.first];
}

Expr isDueInPeriod(const Row& criteria)
{
    return instalmentDays.holds(criteria, rentitemd::ppaydate);
}

Decimal openAmount(const Rows& instalments)
{
    return total(instalments, rentitemd::pamount) - total(instalments, rentitemd::moneypay);
}

Query byCustomer(const Row& criteria)
{
    // One group per customer with something open. Callers add conditions and columns, which must
    // be sums or depend on `ctmno` alone, as customerName() does.
    return from(rentitemd::table)
        .where(isOpen() && ofCustomers(criteria, rentitemd::ctmno))
        .groupBy({rentitemd::ctmno})
        .select({rentitemd::ctmno});
}

Expr customerName()
{
    return lookup(ctm::ctmname, ctm::ctmno, rentitemd::ctmno);
}

Expr sumWhere(const Expr& condition, const Expr& amount, std::string_view name)
{
    // Instalments outside the condition count as 0, so one query can fill several columns with
    // different borders.
    return sum(when(condition, amount, 0)).as(rentitemd::pamount.as(name));
}

/// A line holds as much of the receipt's number as fits, which in Chinese characters is only half as many.
Expr mayBelongToReceipt()
{
    Expr begins;
    // With a width of 10, say, this tries the first 5 up to the first 10 characters. It can match
    // too much; instalmentWriteOffs() drops the false matches afterwards.
    for (int characters = recashtrd::cashino.width / 2; characters <= recashtrd::cashino.width; ++characters)
        begins = begins || recashtrd::cashino == leftPart(recashin::cashino, characters);
    return begins;
}

} // namespace

Query customersWithInstalmentsDue(const Row& criteria)
{
    return byCustomer(criteria).where(isDueInPeriod(criteria)).select({customerName()});
}

Report instalmentStatement(Context& context, const Row& criteria, const Row& customer)
{
    const Query open = withCustomerName(rentitemd::table)
                           .select({lookup(rent::tamount, rent::tradeno, rentitemd::tradeno)})
                           .where(rentitemd::ctmno == customer[rentitemd::ctmno] && isOpen())
                           .orderBy({rentitemd::ppaydate, rentitemd::datadate, rentitemd::tradeno});
    Rows earlier, due;
    // One snapshot for both lists, so that they show the same state of the payments.
    context.db().snapshot([&] {
        earlier = context.db().rows(open.where(isDueEarlier(criteria)));
        due = context.db().rows(open.where(isDueInPeriod(criteria)));
    });

    // The sums are taken while the lists are still apart. With 200 earlier and 500 in the period
    // they are 200 and 500; after the insert below, `due` would add up to 700.
    Row values = criteria;
    values.put(textField("lcCtmname"), customer[ctm::ctmname])
        .put(numberField("lnPredebt"), openAmount(earlier))
        .put(numberField("lnPredent"), openAmount(due));
    // Put in front, the earlier instalments keep the whole list in order of due date.
    if (criteria[listsEarlier])
        due.insert(due.begin(), earlier.begin(), earlier.end());
    return {"rpcoscpay", due, values};
}

Report instalmentTotals(Context& context, const Row& criteria)
{
    const Expr before = isDueEarlier(criteria);
    const Expr within = isDueInPeriod(criteria);
    const Expr after = rentitemd::ppaydate > criteria[instalmentDays.last];
    // byCustomer() leaves settled instalments out, so N2 and N4 count the full amount of open
    // ones. With 100 open from before and 300 due in the period, 50 of it paid, N1 is 100, N2 300,
    // N3 250 and N6 350.
    Rows rows = context.db().rows(byCustomer(criteria).select(
        {customerName(), sumWhere(before, instalmentBalance(), "N1"), sumWhere(within, rentitemd::pamount, "N2"),
         sumWhere(within, instalmentBalance(), "N3"), sumWhere(after, rentitemd::pamount, "N4"),
         sumWhere(after, instalmentBalance(), "N5"), sumWhere(before || within, instalmentBalance(), "N6")}));

    constexpr int NameWidth = 20;
    for (Row& row : rows)
        row.set(ctm::ctmname, cutToWidth(row[ctm::ctmname], NameWidth));
    return {"rpcoscpayt", rows, criteria};
}

Report instalmentsOfPeriod(Context& context, const Row& criteria)
{
    // Condition and caption are chosen together, so the printed `lcType` matches the rows. A
    // number other than Paid or Open lists both kinds, through an empty condition.
    const auto [wanted, name] = [&]() -> std::pair<Expr, QString> {
        switch (InstalmentState(criteria[instalmentState])) {
        case InstalmentState::Paid:
            return {!isOpen(), "已收"};
        case InstalmentState::Open:
            return {isOpen(), "未收"};
        default:
            return {{}, "全部"};
        }
    }();
    const Query instalments = withCustomerName(rentitemd::table)
                                  .where(ofCustomers(criteria, rentitemd::ctmno) && isDueInPeriod(criteria) && wanted)
                                  .orderBy({rentitemd::ctmno, rentitemd::ppaydate});
    return {"rpcoscpayl", context.db().rows(instalments), Row(criteria).put(textField("lcType"), name)};
}

Report instalmentWriteOffs(Context& context, const Row& criteria)
{
    // The lines have a `cashino` of their own, so the receipt's full number travels under another
    // name; the filter after the query needs both.
    constexpr auto WholeNumber = recashin::cashino.as("receiptno");
    const Query lines =
        from(recashtrd::table)
            .join(recashin::table, mayBelongToReceipt())
            .leftJoin(rentitemd::table, rentitemd::tradeno == recashtrd::tradeno && rentitemd::pkno == recashtrd::pkno)
            .selectAll(recashtrd::table)
            .select({recashin::ctmno, recashin::datadate, lookup(ctm::ctmname, ctm::ctmno, recashin::ctmno),
                     rentitemd::pamount, rentitemd::paynum, Expr(recashin::cashino).as(WholeNumber)})
            .where(ofCustomers(criteria, recashin::ctmno) && instalmentDays.holds(criteria, recashin::datadate))
            .where(invoices.holds(criteria, recashtrd::recpno));
    const bool byInvoice = WriteOffOrder(criteria[writeOffOrder]) == WriteOffOrder::Invoice;
    Rows rows = context.db().rows(byInvoice ? lines.orderBy({recashtrd::recpno})
                                            : lines.orderBy({recashin::ctmno, recashin::datadate}));
    // Keeps the lines whose number is exactly what fits of the receipt's. With a width of 10, a
    // line of receipt ABCDE also joins receipt ABCDEFG through its first 5 characters, but that
    // one shortens to ABCDEFG, so the row goes.
    std::erase_if(rows, [&](const Row& line) { return line[recashtrd::cashino] != shortNumber(line[WholeNumber]); });
    return {"rpcoscpayr", rows, criteria};
}

} // namespace kevra
