/*
 * Divides a total into instalments with due dates. dividePlan() checks the terms, makes sure that
 * no receipt has paid an old instalment, and then rebuilds the plan's rows from nothing; saving
 * them is left to the caller.
 */
#include "receivables/rules/instalment_plan.h"

#include "rental/rules/contract_posting.h"

namespace kevra {

namespace {

constexpr int MostInstalments = 999;

// Each step starts from the date before, so a plan that meets a short month stays on the earlier day.
QDate nextDate(QDate date, Interval interval)
{
    // addMonths() falls back to the last day of a shorter month: monthly from 31 January gives 28
    // February in a common year, then 28 March.
    switch (interval) {
    case Interval::Week:
        return date.addDays(7);
    case Interval::Month:
        return date.addMonths(1);
    case Interval::Quarter:
        return date.addMonths(3);
    case Interval::Year:
        return date.addMonths(12);
    }
    Q_UNREACHABLE();
}

} // namespace

void checkTerms(const InstalmentTerms& terms)
{
    if (terms.parts < 1)
        throw Refusal("期別不可為小於「1」");
    if (terms.parts > MostInstalments || terms.parts != terms.parts.truncated())
        throw Refusal(QString("期別須為 1 至 %1 的整數").arg(MostInstalments));
    if (!terms.start.isValid())
        throw Refusal("起始日期不可為空白");
}

void checkUnpaid(Database& database, const Row& contract, const Rows& instalments)
{
    const Rows payments = database.rows(from(recashtrd::table).where(recashtrd::tradeno == contract[rent::tradeno]));
    for (const Row& instalment : instalments) {
        const auto payment = std::ranges::find(payments, instalment[rentitemd::pkno],
                                               [](const Row& line) { return line[recashtrd::pkno]; });
        // A row not yet saved cannot have been paid, whatever its `pkno`.
        if (!instalment.isNew() && payment != payments.end()) {
            throw Refusal(QString("第 %1 期已由收款單 %2 沖帳，不可刪除或重新計算")
                              .arg(instalment[rentitemd::paynum], (*payment)[recashtrd::cashino]));
        }
    }
}

void dividePlan(Database& database, Row& contract, Lines& plan, const InstalmentTerms& terms)
{
    checkTerms(terms);
    // Must run while the old rows are still there; they are cleared below.
    checkUnpaid(database, contract, plan.rows);

    const int parts = terms.parts.toInt();
    // 1000 in 3 parts gives shares of 333 and a last one of 334; 2 in 3 parts gives 0, 0 and 2.
    const Decimal share = (terms.total / parts).truncated();
    plan.rows.clear();
    QDate date = terms.start;
    for (int part = 1; part <= parts; ++part, date = nextDate(date, terms.interval)) {
        plan.append()
            .set(rentitemd::line_no, part)
            .set(rentitemd::paynum, QString::number(part))
            .set(rentitemd::pamount, part < parts ? share : terms.total - share * (parts - 1))
            .set(rentitemd::ppaydate, date);
    }
    Contract::instalmentKeys.handOut(contract, plan);
}

} // namespace kevra
