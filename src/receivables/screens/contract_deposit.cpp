/*
 * Takes one deposit for the contract on the opening screen and closes. The constructor builds the
 * record from that contract, the form edits it, and save() checks it, settles its number, posts it
 * and answers with the number. There is no loading or browsing here, and the record lives as long
 * as the window.
 */
#include "receivables/rules/deposit.h"
#include "receivables/screens/money_fields.h"
#include "receivables/screens/money_screen.h"
#include "receivables/screens/screens.h"

namespace kevra {

namespace {

using namespace money_fields;

/// Takes the deposit of the contract that its opener shows, and stores it at once. The opener then reads the contract
/// anew.
class ContractDeposit : public Screen {
public:
    explicit ContractDeposit(const Opening& opening) : Screen(opening)
    {
        // Filled before the form is built, from the contract as the opener holds it and today's
        // date.
        record() = depositFor(opener().record(), context().today());
        setTitle("押金繳款處理");
        // clang-format off
        const Form document{
            fgetkey("押金單號", guart::grtno).visible(!m_numbering.isAutomatic()).width(15).span(2), br,
            getkey("收款日期", guart::datadate), currencyBox("幣別", guart::curtype).readOnly(), shown("匯率NT$", guart::exrate)};
        const Form payment{
            paymentBox("現金", guart::cashpay, depositSplit()), paymentBox("匯款", guart::ttpay, depositSplit()), br,
            paymentBox("期票", guart::checkpay, depositSplit()), shown("合計金額", guart::totpay).mask(Mask::Amount), br,
            textget("備註", guart::remark).span(2)};
        const Strip buttons{
            stretch, scmdbtn("存檔", [this] { save(); }).named("savebtn").key('S').icon("document-save"),
            scmdbtn("取消", [this] { dismiss(); }).named("abortbtn").key('C').icon("dialog-cancel").skipsChecks()};
        // clang-format on
        setBody(Stack{Card(document), Card("[收款明細]", payment), buttons});
    }

private:
    void save()
    {
        // Comes before the numbering, so a deposit refused here uses up no number.
        checkContractDeposit(db(), record());
        if (m_numbering.isAutomatic()) {
            record().set(guart::grtno, m_numbering.take(context()));
        } else if (record()[guart::grtno].isEmpty()) {
            // Reached with manual numbering, the case in which the constructor shows the number
            // field that gets the focus.
            focusOn(guart::grtno);
            throw Refusal("請輸入單號");
        }
        try {
            post(context(), [this](Posting& posting) { saveContractDeposit(posting, {record()}); });
        } catch (const StoreError& error) {
            // A failed store is reported and closes the window without an answer, so the opener
            // receives no deposit number. A refusal thrown above the try block does not come this
            // way.
            failed(MessageKind::Information, SaveFailed, error);
            return dismiss();
        }
        inform("處理成功");
        answer({record()[guart::grtno]});
    }

    // Initialised before the constructor's body runs, which already needs it to decide whether the
    // number field is visible.
    const Numbering m_numbering = depositNumbering(settings());
};

} // namespace

void registerContractDeposit(Registry& registry)
{
    registry.add<ContractDeposit>("newguart2").childOf("rent");
}

} // namespace kevra
