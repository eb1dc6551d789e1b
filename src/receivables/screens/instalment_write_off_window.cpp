/*
 * Shows which instalments a receipt pays, in a dialog that works on the record and lines of the
 * receipt that opened it. A line holds the contract number, the instalment number, the amount
 * written off and the invoice number; the other columns are looked up by those keys each time they
 * are shown. Lines are typed, or brought in together from the receipt's contract lines.
 */
#include "receivables/rules/write_off.h"
#include "receivables/screens/money_fields.h"
#include "receivables/screens/screens.h"

namespace kevra {

namespace {

/// A column that shows something of the instalment which the line pays.
Entry ofInstalment(const QString& caption, const Column& like, const Expr& value)
{
    // An instalment is found by contract number and instalment number together. The function keeps
    // its own copy of the expression, since it runs when a line is drawn, after this call has
    // returned.
    return shown(caption, like, [value](Screen& screen, const Row& line) {
        return screen.db().value(from(rentitemd::table)
                                     .select({value})
                                     .where(rentitemd::tradeno == line[recashtrd::tradeno])
                                     .where(rentitemd::pkno == line[recashtrd::pkno]));
    });
}

// For a plain field the column that is displayed is also the one that is selected; the unpaid
// balance needs the other form, because it shows a computed expression under the look of an
// amount.
Entry ofInstalment(const QString& caption, const Column& field)
{
    return ofInstalment(caption, field, field);
}

/// Which instalments the receipt on the screen pays.
class InstalmentWriteOffWindow : public Screen {
public:
    explicit InstalmentWriteOffWindow(const Opening& opening) : Screen(opening)
    {
        shareOpenersRecord();
        setTitle("分期付款明細");
        // clang-format off
        const Strip customer{
            shown("客戶代號", recashin::ctmno), stretch,
            scmdbtn("未沖分期帶入", [this] { bringIn(); }).key('B').icon("go-down").whileEditing()};
        const GridSpec payments = xbrowse(m_instalments, {
                {"項次", recashtrd::line_no}, shown("訂單單號", recashtrd::tradeno), shown("分期序", recashtrd::pkno),
                shown("訂單日期", rentitemd::datadate).by(rentitemd::tradeno, recashtrd::tradeno),
                ofInstalment("期別", rentitemd::paynum), ofInstalment("預計收款日", rentitemd::ppaydate),
                ofInstalment("金額", rentitemd::pamount).mask(Mask::Amount),
                ofInstalment("目前未沖額", rentitemd::pamount.as("unpaid"), instalmentBalance()).mask(Mask::Amount),
                {"沖帳金額", recashtrd::tpay, Mask::Amount}, {"發票號碼", recashtrd::recpno},
                ofInstalment("說明", rentitemd::prem).width(16)})
            .visibleRows(12)
            .notCopied({recashtrd::tpay});
        // clang-format on
        setBody(money_fields::closedByOk(*this, Stack{Card(customer), payments}));
    }

private:
    void bringIn()
    {
        // A first line without a contract number is still waiting for input and does not count as
        // data, so nothing is asked. The test for an empty list comes first because front() needs
        // a row.
        const bool hasLines = !m_instalments.empty() && !m_instalments.rows.front()[recashtrd::tradeno].isEmpty();
        if (hasLines && !confirm("此沖帳單已有資料,是否刪除重新抓入"))
            return;
        // The contract lines are passed as they stand on the receipt, so changes made there since
        // the last save count as well.
        bringInInstalments(db(), lines(recashtra::table), m_instalments);
        grid().moveTo(0, recashtrd::tpay);
    }

    Lines& m_instalments = lines(recashtrd::table);
};

} // namespace

void registerInstalmentWriteOff(Registry& registry)
{
    // The receipt screen opens it by this name from its instalment button.
    registry.add<InstalmentWriteOffWindow>("cashtrd").childOf("recashin");
}

} // namespace kevra
