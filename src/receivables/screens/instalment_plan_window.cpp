/*
 * Divides a contract's amount into instalments and lets them be edited line by line. The terms of
 * the division are kept in this window's own record, while the contract and the plan are held by
 * reference, so changes reach the opener's data without a store here. divide() replaces the plan
 * from the terms; the grid then allows corrections and gives keys to lines as they are entered.
 */
#include "receivables/rules/instalment_plan.h"
#include "receivables/screens/money_fields.h"
#include "receivables/screens/screens.h"
#include "rental/rules/contract_posting.h"

namespace kevra {

namespace {

constexpr auto StartDate = dateField("start");
// Held as text and turned into a number in divide().
constexpr auto Parts = textField("parts", 5);
constexpr auto Step = intField("interval");

/// Edits the instalments that the contract screen holds; that screen saves them or lets them go.
class InstalmentPlanWindow : public Screen {
public:
    explicit InstalmentPlanWindow(const Opening& opening) : Screen(opening)
    {
        // Taken over before the form is built, because the button for the division is visible
        // while editing and hidden otherwise.
        setMode(opener().mode());
        setTitle("分期輸入視窗");
        // clang-format off
        const Strip terms{
            shown("金額總計", rent::tamount).mask(Mask::Amount).initially(m_contract[rent::tamount]),
            getkey("起始日期", StartDate).today(), getkey("期別", Parts).initially("1"),
            opkey({}, Step, {"週", "月", "季", "年"}).initially(int(Interval::Month)),
            scmdbtn("期別計算", [this] { divide(); }).key('B').icon("accessories-calculator").visible(isEditing())};
        // A copied line leaves out the amount paid and the key, which belong to the original
        // instalment. Before a line is removed, checkUnpaid() gets to object.
        const GridSpec plan = xbrowse(m_plan, {
                {"項次", rentitemd::line_no}, {"期別", rentitemd::paynum}, {"金額", rentitemd::pamount, Mask::Amount},
                getkey("預計收款日", rentitemd::ppaydate).likeLineAboveWhenEmpty(),
                getkey("備註說明", rentitemd::prem).width(30),
                shown("已沖金額", rentitemd::moneypay).mask(Mask::Amount), shown("期別序", rentitemd::pkno)})
            .visibleRows(12)
            .notCopied({rentitemd::moneypay, rentitemd::pkno})
            .onCurrentLine([this] { assignKeys(); })
            .beforeRemove([this](Row& line) { checkUnpaid(db(), m_contract, {line}); });
        // clang-format on
        setBody(money_fields::closedByOk(*this, Stack{Card(terms), plan}));
    }

private:
    void assignKeys()
    {
        // Merely moving through the lines of a plan being viewed must not change it.
        if (isEditing())
            Contract::instalmentKeys.handOut(m_contract, m_plan);
    }

    void divide()
    {
        const InstalmentTerms terms{m_contract[rent::tamount], record().value(Parts).number(), record()[StartDate],
                                    Interval(record()[Step])};
        // Checked first, so that unusable terms are refused before the clerk is asked about
        // replacing the plan and before any line is touched.
        checkTerms(terms);
        // An empty plan is filled without asking; answering no keeps the existing lines.
        if (!m_plan.empty() && !confirm("明細內已有資料，是否重新代入"))
            return;
        dividePlan(db(), m_contract, m_plan, terms);
        // The lines were replaced, so the grid is put back on the first one.
        grid().setCurrent(0);
    }

    // A reference, not a copy: it is the record of the opening screen, which therefore has to
    // outlive this window.
    Row& m_contract = opener().record();
    Lines& m_plan = lines(rentitemd::table);
};

} // namespace

void registerInstalmentPlan(Registry& registry)
{
    registry.add<InstalmentPlanWindow>("coscpay").childOf("rent");
}

} // namespace kevra
