/*
 * Runs the entry of a receipt: what was paid by each means, and the contracts that the money is
 * written off against. The payment boxes add up to the receipt's total and the grid lines to a sum
 * of their own, and saving compares the two. Contract lines are typed or brought in from the
 * unpaid contracts, and the automatic write-off works on them afterwards. Cheques and instalments
 * are held here too, although child windows edit them, so one save stores the whole receipt.
 */
#include "receivables/rules/receipt.h"
#include "receivables/rules/write_off.h"
#include "receivables/screens/money_fields.h"
#include "receivables/screens/money_screen.h"
#include "receivables/screens/screens.h"

namespace kevra {

namespace {

using namespace money_fields;

// The period prompt registered below fills these two fields, and bringIn reads them back from the
// row of its answer.
constexpr auto FirstOrderDate = dateField("ldBdatadate");
constexpr auto LastOrderDate = dateField("ldEdatadate");

/// It opens on the receipt named by its first argument; given a customer as the second, on a new receipt.
class ReceiptScreen : public MoneyScreen {
public:
    // The settings are taken from the opening, because the base class that offers settings() is
    // not yet constructed while its arguments are evaluated.
    explicit ReceiptScreen(const Opening& opening)
        : MoneyScreen(opening, {
                                   .title = "租賃收款沖帳管理系統",
                                   .key = recashin::cashino,
                                   .numbering = receiptNumbering(opening.workspace.context().settings),
                                   .queryWindow = "recashinsfmt",
                                   .browseWindow = "lookrecashibrs",
                                   .helpTopic = "recashin",
                                   .blankKeyMessage = "沖帳單號無法為空白,故不可存檔",
                               })
    {
        setBody(Stack{Strip{Card("收款單", headerForm()), Card("收款明細", paymentForm())},
                      Card("本次收款沖帳", Stack{contractGrid(), lineButtons(), totalsRow()})});
        jumpKey(Qt::Key_F5, recashin::ctmno);
        jumpKey(Qt::Key_F7, recashin::datadate);
    }

private:
    /// The figures under the grid, on a line of their own: beside the buttons they are wider than 1024 pixels.
    struct Totals {
        Decimal unpaid, writtenOff, discount;
    };

    Item headerForm()
    {
        const Query staff = from(sales::table).select({sales::salesno, sales::salesname}).orderBy({sales::salesno});
        // clang-format off
        return Form{
            fgetkey("沖帳序號", recashin::cashino).mainKey().search("seekrecashin"), getkey("沖帳日期", recashin::datadate), br,
            customerBox(recashin::ctmno, "客戶資料查詢"), customerName(recashin::ctmno), br,
            departmentBox(recashin::deptno), shown("部門名稱", dept::deptname).by(dept::deptno, recashin::deptno), br,
            combo("業務人員", recashin::salesno, staff), kindBox(recashin::tkindno), br,
            currencyBox("幣        別", recashin::curtype).onLeave([this] { takeMissingRate(); }),
            getkey("匯率NT$", recashin::exrate), br,
            textget("備        註", recashin::remark).lines(2).span(2)};
        // clang-format on
    }

    Item paymentForm()
    {
        // Each of these boxes recomputes the receipt's total when it is left, which is why the
        // total itself is only shown.
        const auto payment = [](const QString& caption, const Column& amount) {
            return paymentBox(caption, amount, receiptSplit(), Mask::Amount);
        };
        // clang-format off
        return Form{
            payment("現金", recashin::cashpay).details("註", "現金收款說明", "getcashrem"),
            payment("匯款", recashin::ttpay).details("註", "匯款資料", "getttrem"), br,
            payment("期票", recashin::checkpay), payment("折讓", recashin::dispay), br,
            payment("預收", recashin::preapy), br,
            payment("其它1", recashin::oth1pay).details("註", "其它1收款說明", "geto1rem"),
            payment("其它2", recashin::oth2pay).details("註", "其它2收款說明", "geto2rem"), br,
            shown("總計", recashin::totpay).mask(Mask::Amount), shown("收支單號", recashin::cashno).width(12)};
        // clang-format on
    }

    // Leaving a discount carries the sum of discounts over to the receipt, while leaving a
    // write-off amount only renews the sums below. Adding or removing lines changes the unpaid sum
    // as well, so that case totals everything. Copied lines lose both amounts, which belong to one
    // contract only.
    GridSpec contractGrid()
    {
        const auto ofContract = [](const QString& caption, const Column& field) {
            return shown(caption, field).by(rent::tradeno, recashtra::tradeno);
        };
        // clang-format off
        return xbrowse(m_contracts, {
                fgetkey("租賃單號", recashtra::tradeno).lookup(rent::tradeno).search("seekrent"),
                ofContract("下單日期", rent::datadate), ofContract("租借起日", rent::brdate), ofContract("租借止日", rent::erdate),
                ofContract("金額合計", rent::tamount).mask(Mask::Amount),
                shown("目前未收額", rent::tamount.as("unpaid"), [this](const Row& line) { return shownBalance(line); }).mask(Mask::Amount),
                getkey("本筆折讓", recashtra::tdis).mask(Mask::Amount).onLeave([this] { takeLineDiscounts(); }),
                getkey("沖帳總額(含折讓)", recashtra::tpay).mask(Mask::Amount).onLeave([this] { totalLines(); }),
                getkey("備註", recashtra::rem).width(20)})
            .visibleRows(7)
            .notCopied({recashtra::tdis, recashtra::tpay})
            .onLinesChanged([this] { totalAll(); });
        // clang-format on
    }

    Item lineButtons()
    {
        // Bringing in and writing off check for themselves that the receipt is being edited. The
        // other two open child windows on the instalment and cheque lines of this receipt.
        return Strip{
            scmdbtn("代入未沖", [this] { bringIn(); }).key('B').icon("go-down").tip("按左鍵,可自動抓取未沖帳資料"),
            scmdbtn("自動沖帳", [this] { writeOff(); }).key('W').icon("run-build").tip("按左鍵,自動沖帳"),
            scmdbtn("分期沖帳", [this] { ask("cashtrd"); }).key('F').icon("view-calendar-list"),
            scmdbtn("票據明細", [this] { ask("recashinckin"); }).key('Q').icon("view-bank"),
        };
    }

    Item totalsRow()
    {
        // The figure keeps a reference to the amount and reads it again whenever it is drawn, so a
        // change of m_totals needs no further wiring. The argument must therefore be a member that
        // lives as long as the screen, not a temporary.
        const auto figure = [](const QString& caption, const Decimal& amount) {
            return shown(caption, recashin::totpay.as("sum"), [&amount] { return amount; }).mask(Mask::Amount);
        };
        // Loading a receipt just to look at it does not compute the sums, so the row is hidden
        // then; otherwise it would show those of an earlier receipt.
        return Strip{stretch, figure("未收合計", m_totals.unpaid), figure("折讓合計", m_totals.discount),
                     figure("沖帳合計", m_totals.writtenOff)}
            .visibleWhen([this] { return isEditing() || m_isJustEntered; });
    }

    void opened() override
    {
        MoneyScreen::opened();
        // The base class has already dealt with the first argument. Without a second one, or
        // without the right to enter receipts, there is nothing to add.
        if (request().arguments.size() < 2 || !rights().allows(Right::New))
            return;
        beginNew();
        // Set only after beginNew, so that the customer lands in the new record and not in the one
        // shown before.
        record().set(recashin::ctmno, argument(1).text());
        focusOn(recashin::ctmno);
    }

    void startNew() override
    {
        record().set(recashin::datadate, context().today());
        // A new receipt has no lines yet, and the sums of the previous one would otherwise stay on
        // the screen.
        m_totals = {};
    }

    // The sums are not kept up while receipts are browsed, so they have to be computed when
    // editing makes them visible.
    void startEdit() override { totalAll(); }
    void recordLoaded() override { m_isJustEntered = false; }

    bool continuesAfterSave(bool wasNew) override
    {
        // Set before the refresh, which decides by it whether the row of sums is visible. After a
        // changed receipt it is false and the row goes away; after a new one it stays until
        // another receipt is loaded.
        m_isJustEntered = wasNew;
        // What the save left unpaid, not what was unpaid before it.
        totalAll();
        refresh();
        return MoneyScreen::continuesAfterSave(wasNew);
    }

    void takeMissingRate()
    {
        // Only a rate of zero is replaced. A rate that was typed or saved earlier is kept, even if
        // the currency is changed.
        if (record()[recashin::exrate].isZero())
            record().set(recashin::exrate,
                         db().lookup(currency::exrate, currency::curtype == record()[recashin::curtype]));
    }

    // Asks the database for each line, so it is used for the sum and not for drawing the grid.
    Decimal balance(const Row& line) const { return balanceOf(db(), line[recashtra::tradeno]); }
    /// From the contract that the line's other columns show, which the list reads for all lines at once.
    Decimal shownBalance(const Row& line) const
    {
        const std::optional<Row> contract = cache().row(rent::tradeno, line[recashtra::tradeno]);
        // What is left is the contract's amount less payments and discounts: 10000 with 6000 paid
        // and 500 discounted leaves 3500. A line whose contract is not found shows zero.
        return contract ? (*contract)[rent::tamount] - (*contract)[rent::moneypay] - (*contract)[rent::discount]
                        : Decimal();
    }

    // The unpaid sum is left alone, because amounts typed here do not change a contract's balance
    // before the receipt is saved.
    void totalLines()
    {
        const int decimals = settings().decimals().amount;
        m_totals.discount = roundedTotal(m_contracts, recashtra::tdis, decimals);
        m_totals.writtenOff = roundedTotal(m_contracts, recashtra::tpay, decimals);
    }

    void takeLineDiscounts()
    {
        totalLines();
        // The receipt's own discount follows the lines, so a discount given per contract need not
        // be typed a second time among the payments.
        record().set(recashin::dispay, m_totals.discount);
    }

    void totalAll()
    {
        // The values follow the order of the members: unpaid, written off, discount. The unpaid
        // sum starts at 0 and is built up by the loop.
        m_totals = {0, total(m_contracts.rows, recashtra::tpay), total(m_contracts.rows, recashtra::tdis)};
        for (const Row& line : m_contracts)
            m_totals.unpaid += balance(line);
    }

    void bringIn()
    {
        if (!isEditing())
            throw Refusal("新增或修改狀態下，方能執行。", Refusal::Tone::Stop);
        const Row* current = grid().current();
        if (current && !(*current)[recashtra::tradeno].isEmpty() && !confirm("明細內有資料已有資料，是否重新帶入?"))
            return;
        const std::optional<Choice> period = ask("rentunpay");
        if (!period)
            return;
        // The old lines are still untouched here, so cancelling the prompt or finding nothing
        // unpaid leaves the receipt as it was.
        const Rows unpaid =
            db().rows(unpaidContracts(record(), period->row[FirstOrderDate], period->row[LastOrderDate]));
        if (unpaid.empty())
            throw Refusal("此客戶無未收資料。");
        m_contracts.rows.clear();
        // Only the contract number is taken over. The amounts stay blank until they are typed or
        // the automatic write-off sets them.
        for (const Row& contract : unpaid)
            m_contracts.append().copy(contract, {recashtra::tradeno});
        grid().setCurrent(0);
        // Summed from the rows just read, which saves a query per line. Contracts of 5000 and 3000
        // with 1000 paid and 200 discounted in all give 6800. The two members not named here start
        // afresh, as the new lines have no amounts.
        m_totals = {.unpaid =
                        total(unpaid, rent::tamount) - total(unpaid, rent::moneypay) - total(unpaid, rent::discount)};
    }

    void writeOff()
    {
        if (!isEditing())
            throw Refusal("新增或修改狀態下,方能執行", Refusal::Tone::Stop);
        writeOffAutomatically(db(), record(), m_contracts);
        // These two sums are read from the record after the write-off, not added up from the lines
        // again.
        m_totals.writtenOff = record()[recashin::totpay];
        m_totals.discount = record()[recashin::dispay];
        grid().moveTo(0, recashtra::tradeno);
    }

    // Bundles the record with its three lists, so that the checks and the save work on the same
    // document.
    Receipt receipt() const { return {record(), m_contracts, m_instalments, m_cheques}; }

    bool prepareSave() override
    {
        // Needed although the payment boxes do this too: the discount may have come from the
        // lines, without its box ever being left.
        receiptSplit().recompute(record());
        refresh();
        // Before the totals are compared, which an amount below 0 alone would set apart.
        checkMeans(receipt());
        checkDiscounts(receipt());
        const Decimal writtenOff = roundedTotal(m_contracts, recashtra::tpay, settings().decimals().amount);
        // A difference is allowed if the user agrees. With 10000 received and 9500 on the lines
        // the question appears; answering no returns to the receipt with nothing saved.
        if (writtenOff != record()[recashin::totpay] && !confirm("沖帳總計不等於實際沖帳總額,是否繼續存檔"))
            return false;
        checkLines(db(), receipt());
        checkCashBook(settings(), record());
        // Comes last, when the checks above have passed and the question has been answered, so
        // that an entry given up earlier takes no voucher number.
        takeVoucherNumber(context(), record());
        return true;
    }

    Row store() override { return saveDocument(context(), receipt()); }
    bool confirmDelete() override { return confirm(ConfirmDeleteRecord); }
    // Only the record is handed over here; the lists of the receipt are left empty.
    void erase() override { deleteDocument(context(), Receipt{record()}); }

    Lines& m_contracts = addLines(views::recashtra_v);
    // The cheque and instalment windows reach these two lists through lines() and edit them in
    // place.
    Lines& m_cheques = addLines(views::checkin_v);
    Lines& m_instalments = addLines(views::recashtrd_v);
    Totals m_totals;
    /// The totals stay under a saved entry until another receipt takes its place.
    bool m_isJustEntered = false;
};

} // namespace

void registerReceiptScreen(Registry& registry)
{
    registry.add<ReceiptScreen>("recashin");
    registry.add("scr_recashin", screenAdjustment("調整視窗"));
    registry.add("rentunpay", Prompt{.title = "租賃未收帶入視窗",
                                     .body = Form{pchoice_x("租賃下單期間 從", FirstOrderDate, LastOrderDate)}});
}

} // namespace kevra
