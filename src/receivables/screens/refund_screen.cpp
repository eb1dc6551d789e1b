/*
 * Runs the entry of a deposit's refund, which is kept in a single record without lines. The user
 * names a deposit or picks one that is not yet refunded, and loadDeposit fills the record from it.
 * The amounts paid back and a deduction are then entered, and saving recomputes the total and
 * checks the refund before it is stored.
 */
#include "receivables/rules/refund.h"
#include "receivables/screens/money_fields.h"
#include "receivables/screens/money_screen.h"
#include "receivables/screens/screens.h"

namespace kevra {

namespace {

using namespace money_fields;

class RefundScreen : public MoneyScreen {
public:
    explicit RefundScreen(const Opening& opening)
        : MoneyScreen(opening, {
                                   .title = "押金退款單管理系統",
                                   .key = bguart::bgrtno,
                                   .numbering = refundNumbering(opening.workspace.context().settings),
                                   .queryWindow = "bguartsfmt",
                                   .browseWindow = "lookbguartbrs",
                                   .printWindow = "pbguart",
                                   .helpTopic = "bguart",
                                   .blankKeyMessage = "",
                                   .showsLastAfterDelete = true,
                               })
    {
        // clang-format off
        const Form document{
            fgetkey("退款單號", bguart::bgrtno).mainKey().search("seekbguart").width(15), getkey("退款日期", bguart::datadate), br,
            Strip{fgetkey("押金單號", bguart::grtno).lookup(guart::grtno).search("seekguart").width(15)
                      .button("...", "代入此押金單的資料", [this] { loadDeposit(db(), record()); }),
                  scmdbtn("代入未退", [this] { bringIn(); }).key('B').icon("go-down").whileEditing()},
            contractBox(bguart::table)};
        // The total is renewed by the cash, transfer and cheque boxes. The deposit's amount is an
        // ordinary field, and changing it leaves the total alone.
        const Form refund{
            currencyBox("押金幣別", bguart::curtype), getkey("押金金額", bguart::depcash).mask(Mask::Amount), br,
            paymentBox("現　　金", bguart::cashpay, refundSplit()), paymentBox("匯　　款", bguart::ttpay, refundSplit()), br,
            paymentBox("期　　票", bguart::checkpay, refundSplit()), shown("合計金額", bguart::totpay).mask(Mask::Amount), br,
            getkey("退款方式", bguart::bpayway).phrases().width(30).span(2), br,
            textget("備       註", bguart::remark).phrases().span(2)};
        // The deduction is an ordinary field as well, so leaving it does not recompute the total.
        const Form deduction{
            getkey("扣款金額", bguart::bpay).mask(Mask::Price), br,
            textget("扣款原因", bguart::brem).phrases().lines(7)};
        // clang-format on
        setBody(Stack{Card(document), partiesCard(bguart::table),
                      Strip{Card("退款明細", refund), Card("扣款", deduction)}});
    }

private:
    void startNew() override { record().set(bguart::datadate, context().today()); }

    void bringIn()
    {
        // The list is limited to the customer on the record, so the customer has to be entered
        // before this is used.
        const std::optional<Choice> deposit =
            ask("lookunbguart", {.rows = unrefundedDeposits(record()[bguart::ctmno])});
        // A cancelled pick blanks the deposit number, and saving is then refused until one is
        // given. The number is set before loadDeposit runs, because that function is given nothing
        // but the record to tell it which deposit is meant.
        record().set(bguart::grtno, deposit ? deposit->key : QString());
        if (deposit)
            loadDeposit(db(), record());
    }

    bool prepareSave() override
    {
        // Makes the total right even if an amount was changed without leaving its box.
        refundSplit().recompute(record());
        // The focus goes to the refund number whichever is blank; while the program numbers refunds it takes none.
        requireNumber(bguart::bgrtno, bguart::bgrtno);
        requireNumber(bguart::grtno, bguart::bgrtno);
        // A copy taken before the contract number may be blanked below. The check that follows
        // thus still sees the number that was entered, while the box on the screen is already
        // empty and has the focus.
        const Row entered = record();
        if (contractIsRefunded(db(), entered)) {
            record().set(bguart::tradeno, {});
            focusOn(bguart::tradeno);
        }
        checkRefund(db(), entered);
        return true;
    }

    Row store() override { return saveDocument(context(), Refund{record()}); }
    // The record alone makes up the whole document, for deleting as for saving.
    void erase() override { deleteDocument(context(), Refund{record()}); }
};

} // namespace

void registerRefundScreen(Registry& registry)
{
    registry.add<RefundScreen>("bguart").modal();
    registry.add("scr_bguart", screenAdjustment("調整劃面"));
}

} // namespace kevra
