/*
 * Maintains deposits, with a second window for the cheque that belongs to one. Both windows work
 * on the same record, so what is typed about the cheque is part of the deposit at once. Whether
 * the cheque is also registered is kept apart in `m_cheque`: set by the cheque window's answer,
 * handed to saveDocument() with the record, and reset when a record is loaded. Saving passes
 * through prepareSave() for the total and the checks before store() writes.
 */
#include "receivables/rules/deposit.h"
#include "receivables/screens/money_fields.h"
#include "receivables/screens/money_screen.h"
#include "receivables/screens/screens.h"

namespace kevra {

namespace {

using namespace money_fields;

// Supplies the deposit's fields, checks and storage to MoneyScreen, which is given the names of
// the query, browse and print windows here.
class DepositScreen : public MoneyScreen {
public:
    explicit DepositScreen(const Opening& opening)
        : MoneyScreen(opening, {
                                   .title = "押金繳款單管理系統",
                                   .key = guart::grtno,
                                   .numbering = depositNumbering(opening.workspace.context().settings),
                                   .queryWindow = "guartsfmt",
                                   .browseWindow = "lookguartbrs",
                                   .printWindow = "pguart",
                                   .helpTopic = "guart",
                                   .blankKeyMessage = "",
                                   .showsLastAfterDelete = true,
                               })
    {
        // Shows a field of the refund whose number the deposit carries in its `bgrtno`. These
        // fields are for display; the refund is not edited here.
        const auto ofRefund = [](const QString& caption, const Column& field) {
            return shown(caption, field).by(bguart::bgrtno, guart::bgrtno);
        };
        // clang-format off
        const Form document{
            fgetkey("押金單號", guart::grtno).mainKey().search("seekguart").width(15), contractBox(guart::table),
            getkey("建檔日期", guart::datadate)};
        // Leaving the currency brings in its listed rate.
        const Form deposit{
            currencyBox("幣        別", guart::curtype).onLeave([this] { takeRate(); }), getkey("匯率NT$", guart::exrate), br,
            paymentBox("現　　金", guart::cashpay, depositSplit()), getkey("註", guart::cashrem).width(30), br,
            paymentBox("匯　　款", guart::ttpay, depositSplit()), getkey("註", guart::ttpayrem).width(30), br,
            paymentBox("期　　票", guart::checkpay, depositSplit()),
            Strip{scmdbtn("票據明細", [this] { editCheque(); }).key('Q').icon("view-bank")}, br,
            shown("合計金額", guart::totpay).mask(Mask::Amount), br,
            textget("備註", guart::remark).span(2)};
        const Form refund{
            shown("退還單號", guart::bgrtno).width(15), br,
            ofRefund("退還日期", bguart::datadate), br,
            ofRefund("退還金額", bguart::totpay).mask(Mask::Price), br,
            textget("退還註記", bguart::brem).readOnly().by(bguart::bgrtno, guart::bgrtno).lines(6)};
        // clang-format on
        setBody(Stack{Card(document), partiesCard(guart::table),
                      Strip{Card("押金明細", deposit), Card("退還明細", refund)}});
    }

private:
    void startNew() override { record().set(guart::datadate, context().today()); }
    // Without this reset, a cheque confirmed for one deposit would be registered with the next one
    // that is saved.
    void recordLoaded() override { m_cheque = DepositCheque::Leave; }

    void takeRate()
    {
        // For a currency that is not listed, the rate already in the record stays.
        if (const std::optional<Row> listed = db().find(currency::curtype, record()[guart::curtype]))
            record().copy(*listed, {guart::exrate});
    }

    // The last answer counts: opening the window again and cancelling takes back an earlier
    // confirmation.
    void editCheque() { m_cheque = ask("guckeckin") ? DepositCheque::Register : DepositCheque::Leave; }

    bool prepareSave() override
    {
        // The total is worked out anew from the means of payment before anything is judged, so the
        // checks below and the store see the current sum.
        depositSplit().recompute(record());
        depositSplit().refuseBelowZero(record());
        // A number is demanded where the clerk types the key.
        if (takesMainKey())
            requireNumber(guart::grtno, guart::grtno);
        try {
            checkDeposit(db(), record());
        } catch (const Refusal&) {
            // The refused contract number is cleared and its field gets the focus, then the
            // refusal is passed on so that the save stops with its own message. Other kinds of
            // error are not caught and leave the contract number standing.
            record().set(guart::tradeno, {});
            focusOn(guart::tradeno);
            throw;
        }
        return true;
    }

    Row store() override { return saveDocument(context(), Deposit{record(), m_cheque}); }
    // Built without a cheque choice, so `m_cheque` plays no part in deleting.
    void erase() override { deleteDocument(context(), Deposit{record()}); }

    // Not a field of the record, so it has to be reset by hand in recordLoaded().
    DepositCheque m_cheque = DepositCheque::Leave;
};

/// It edits the deposit's own cheque fields. Only when it is confirmed does the cheque also go into the register.
class DepositChequeWindow : public Screen {
public:
    explicit DepositChequeWindow(const Opening& opening) : Screen(opening)
    {
        // Has to come first: the lines below then read and write the deposit itself, not a record
        // of this window.
        shareOpenersRecord();
        // While editing, the cheque amount is taken from the deposit's cheque payment at every
        // opening. With 5000 entered there, the window starts at 5000, whatever amount it held
        // before. When merely viewing, the record is left untouched.
        if (isEditing())
            record().set(guart::amount, record()[guart::checkpay]);
        setTitle("應收票據輸入視窗");
        // clang-format off
        setBody(closedByOk(*this, Card(Form{
            getkey("票據號碼", guart::checkno), getkey("兌現日期", guart::cashdate).todayWhenEmpty(), br,
            getkey("票面金額", guart::amount).mask(Mask::Amount), chkbox("外        地", guart::outplace), br,
            accountBox(guart::accno), shown("銀行名稱", account::accname).by(account::accno, guart::accno).width(20), br,
            getkey("銀行帳號", guart::bkaccno), getkey("付款銀行", guart::paybank)})));
        // clang-format on
    }
};

} // namespace

void registerDepositScreen(Registry& registry)
{
    registry.add<DepositScreen>("guart").modal();
    registry.add<DepositChequeWindow>("guckeckin").childOf("guart");
    registry.add("scr_guart", screenAdjustment("調整劃面"));
}

} // namespace kevra
