/*
 * Records what is paid to a supplier and which purchases and returns it settles. Loading brings in
 * the open documents, the user enters the parts of the payment, and spreading distributes them
 * over the purchase lines. The header's parts and the lines' amounts are kept apart and compared
 * only on saving, where a difference needs the user's consent. Saving first checks, then takes a
 * voucher number, and then stores the record with both lists.
 */
#include "framework/screens.h"
#include "purchasing/rules/open_items.h"
#include "purchasing/screens/purchasing_fields.h"
#include "purchasing/screens/purchasing_screen.h"
#include "purchasing/screens/screens.h"

namespace kevra {

namespace {

// Runs whenever one of the parts is left. Steps that depend on the total call it themselves
// instead of relying on a field having been left.
void addUp(Row& payment)
{
    paymentSplit().recompute(payment);
}

Entry part(const QString& caption, const Column& field)
{
    return Entry(caption, field, Mask::Amount).onLeave(addUp);
}

// The value is looked up in the purchase whose number stands in the line, and is not part of the
// payment line itself.
Entry ofPurchase(const QString& caption, const Column& field)
{
    return shown(caption, field).by(inp::tradeno, cashotra::tradeno).width(18);
}

Entry ofReturn(const QString& caption, const Column& field)
{
    return shown(caption, field).by(inpback::tradeno, cashotrb::tradeno).width(18);
}

class PaymentScreen : public PurchasingScreen {
public:
    // The numbering takes its settings from the opening, because the base class, and with it
    // context(), does not exist yet while its arguments are built.
    explicit PaymentScreen(const Opening& opening)
        : PurchasingScreen(opening, {.title = "進貨應付沖帳管理系統",
                                     .key = cashout::cashino,
                                     .numbering = paymentNumbering(opening.workspace.context().settings),
                                     .queryWindow = "cashoutsfmt",
                                     .browseWindow = "lookcashobrs",
                                     .printWindow = "pcashout",
                                     .helpTopic = "CH19",
                                     .blankKeyMessage = {},
                                     .storeClaimsKey = true})
    {
        // Asks the database for each line shown, so the figure is what is stored as unpaid,
        // without the amounts being typed here.
        const auto unpaid = [this](const Row& line) { return unpaidOn(db(), line[cashotra::tradeno]); };
        const Command cheque = scmdbtn("票據明細", [this] { showCheque(); }).key('T').tip("應付票據輸入視窗");
        // clang-format off
        const Form header{
            fgetkey("沖帳序號", cashout::cashino).mainKey().search("seekcashout"), getkey("沖帳日期", cashout::datadate).todayWhenEmpty(),
                shown("收支單號", cashout::cashno).visible(paymentsShowVouchers(settings())), br,
            withSupplierQuery(supplierKey(cashout::supno), "廠商資料查詢視窗"), supplierNameOf(cashout::supno).span(2), br,
            getkey("帳款月份", cashout::monthsec), currencyField("幣別", cashout::curtype, cashout::exrate),
                rateField(cashout::exrate), br,
            textget("備註", cashout::remark).lines(2).width(30).span(3)};
        const Form amounts{
            part("本次付現", cashout::cashpay), br,
            Strip{part("期票金額", cashout::checkpay), cheque}.span(2), br,
            part("折讓金額", cashout::dispay), part("預付金額", cashout::prepay), br,
            part("退貨金額", cashout::backpay), shown("沖帳總計", cashout::totpay).mask(Mask::Amount)};
        const GridSpec purchases = xbrowse(m_purchases, {
            fgetkey("進貨單號", cashotra::tradeno).lookup(inp::tradeno).search("seekinp"),
            ofPurchase("進貨日期", inp::tradedate), ofPurchase("進貨金額", inp::tamount).mask(Mask::Amount),
            shown("目前未付額", inp::unpay, unpaid).mask(Mask::Amount).width(18),
            Entry("本筆折讓金額", cashotra::tdis, Mask::Amount).width(18),
            Entry("沖帳總額(含折讓)", cashotra::tpay, Mask::Amount).width(18)});
        const GridSpec returns = xbrowse(m_returns, {
            fgetkey("退貨單號", cashotrb::tradeno).lookup(inpback::tradeno).search("seekibp"),
            ofReturn("退貨日期", inpback::tradedate), ofReturn("進貨單號", inpback::otradeno),
            ofReturn("採購單號", inpback::pono), ofReturn("退貨金額", inpback::tamount).mask(Mask::Amount),
            chkbox("是否沖帳", cashotrb::cashmark)});
        setBody(Stack{Strip{Card("沖帳資料", header), Card("付款金額", amounts)},
                      Pages{{"進貨沖帳明細", purchases}, {"進退沖帳明細", returns}}}, {
            scmdbtn("代入帳款", [this] { load(); }).key('B').icon("go-down").tip("按左鍵,可自動抓取未沖帳資料").whileEditing(),
            scmdbtn("自動沖帳", [this] { spread(); }).key('W').icon("run-build").tip("按左鍵,自動沖帳")
                .enabledWhen([this] { return mode() == Mode::New; })});
        // clang-format on
    }

private:
    // Builds a new value from the record and both lists at each call. A change made afterwards is
    // not in it, so call this again instead of keeping the result.
    SupplierPayment payment() const { return {record(), m_purchases, m_returns}; }
    Row store() override { return saveDocument(context(), payment()); }
    // Only the header is passed; the lists stay empty, so lines changed on the screen play no part
    // in the deletion.
    void erase() override { deleteDocument(context(), SupplierPayment{record()}); }
    MessageKind failureKind() const override { return MessageKind::Stop; }

    void startNew() override
    {
        PurchasingScreen::startNew();
        showPageOf(grid());
    }

    // The order matters. The total is brought up to date before it is compared with the lines, and
    // the voucher number comes last, so that a refused or abandoned save does not use one up. The
    // number goes into the record, where store() picks it up by calling payment() again.
    bool prepareSave() override
    {
        if (key().isEmpty())
            throw Refusal("沖帳單號無法為空白,故不可存檔", Refusal::Tone::Stop);
        addUp(record());
        if (!linesMatchTotal(payment(), settings().decimals()) && !confirm("沖帳總計不等於實際沖帳總額,是否繼續存檔"))
            return false;
        checkPayment(context(), payment());
        takePaymentVoucherNumber(context(), record());
        return true;
    }

    void load()
    {
        // A first line without a document number counts as no data, so a grid with just a blank
        // line is filled without a question.
        const bool hasLines = !m_purchases.empty() && !m_purchases.rows.front()[cashotra::tradeno].isEmpty();
        if (!hasLines || confirm("此沖帳單已有資料,是否刪除重新抓入"))
            loadOpenItems(context(), record(), m_purchases, m_returns);
        // Also done when the user declines to reload: the lines then stay, and only the position
        // and the focus change.
        grid(0).setCurrent(0);
        grid(1).setCurrent(0);
        showPageOf(grid());
        focusOn(cashout::cashpay);
    }

    void spread()
    {
        // The parts may have changed since the last recount, and spreadPayment() works from this
        // record.
        addUp(record());
        spreadPayment(db(), record(), m_purchases);
    }

    void showCheque()
    {
        // The dialog writes into this record, so its answer is not needed, and the total is
        // recomputed however the window was closed.
        ask("cashckot");
        addUp(record());
    }

    // Both references are bound before the constructor's body runs, which hands them to the grids.
    // Grids, loading and saving thus work on the same lists.
    Lines& m_purchases = addLines(views::cashotra_v);
    Lines& m_returns = addLines(views::cashotrb_v);
};

} // namespace

void registerPaymentScreen(Registry& registry)
{
    registry.add<PaymentScreen>("cashout").modal();
    registry.add("scr_cashout",
                 screenAdjustment("應付沖帳管理調整劃面", {"欄位名稱調整(Screen)", "欄位名稱調整(Screen)"}));
}

} // namespace kevra
