/*
 * Registers the screen on which goods are returned to a supplier. The base class runs the
 * document, its line grid and its totals; this class adds the return's fields, its terms and its
 * saving. Its own feature is copying an earlier purchase: the purchase is chosen or typed, its
 * header values are taken over, and its lines then replace the grid. The record's purchase number
 * links these steps, so it has to be settled before the lines are copied.
 */
#include "framework/screens.h"
#include "purchasing/rules/open_items.h"
#include "purchasing/rules/purchase_lines.h"
#include "purchasing/rules/purchase_posting.h"
#include "purchasing/rules/supplier_terms.h"
#include "purchasing/screens/goods_document_screen.h"
#include "purchasing/screens/purchasing_fields.h"
#include "purchasing/screens/screens.h"

namespace kevra {

namespace {

class PurchaseReturnScreen : public GoodsDocumentScreen {
public:
    explicit PurchaseReturnScreen(const Opening& opening)
        : GoodsDocumentScreen(
            opening,
            {.title = "廠商進貨退出資料管理系統",
             .numbering = purchaseReturnNumbering(opening.workspace.context().settings),
             .queryWindow = "ibpsfmt",
             .browseWindow = "lookinpbbrs",
             .printWindow = "pinpback",
             .helpTopic = "CH18"},
            {PurchaseReturns, views::ibitem_v, purchaseReturnPriceSource, "inpbrem", "getibqty", "getibtax"})
    {
        // Lets a right click on the quantity work out its packs even when the document is not
        // being edited.
        const auto showPacks = [this](Row& line) { calculateQuantity(line); };
        // Entering the price cell always asks for the average cost, whereas copied lines are
        // priced from the source that the settings name.
        const auto priceAtCost = [this](Row& line) { fillPrice(context(), PriceSource::AverageCost, record(), line); };
        // clang-format off
        const Form header{
            fgetkey("退貨單號", inpback::tradeno).mainKey().search("seekibp"), dateEntry("退貨日期"),
                getkey("發票號碼", inpback::recpno), storeEntry("退貨庫別"), br,
            withSupplierQuery(supplierEntry()), supplierNameOf(inpback::supno).span(2),
                fgetkey("進貨單號", inpback::otradeno).lookup(inp::tradeno).search("seekinp"), br,
            getkey("進貨地址", inpback::addresss).phrases().span(2), getkey("退貨方式", inpback::sendtype).phrases(),
                getkey("帳款月份", inpback::monthsec), br,
            getkey("備        註", inpback::remark).phrases().span(2),
                opkey("沖       帳", inpback::paymark, {"未沖帳", "已沖帳"}), br,
            currencyField("幣      別", inpback::curtype, inpback::exrate), rateField(inpback::exrate)};
        const GridSpec lines = lineGrid({
            positionCell(), itemCell("貨 品 代 號"), nameCell("貨   品   名   稱"), unitCell(),
            quantityCell("退貨數量").onRightClickInAnyMode(showPacks), priceCell("單    價").onEnter(priceAtCost),
            amountCell("總       價")});
        setBody(Stack{Card(header), lines, totals("退貨小計")}, {
            scmdbtn("代入進貨", [this] { copyPurchase(); }).key('B').icon("go-down").tip("代入進貨單資料").whileEditing()});
        // clang-format on
    }

private:
    void takeTerms(const Row& supplier) override { takeReturnTerms(context(), record(), supplier); }
    Row store() override { return saveDocument(context(), PurchaseReturn{record(), m_lines}); }
    void erase() override { deleteDocument(context(), PurchaseReturn{record()}); }

    // The mark is set after the base class has prepared the record, so that preparation cannot
    // overwrite it.
    void startNew() override
    {
        GoodsDocumentScreen::startNew();
        record().set(inpback::paymark, ReturnOpen);
    }

    // Never returns: a return cannot bring new goods on file, so an unknown code is refused
    // whatever the settings say. They only choose the message.
    bool acceptsUnknownItem(Row&) override
    {
        throw Refusal(purchasesMatchBarcodes(settings()) ? "資料不存,在請重新輸入" : "資料不存在,請重新輸入");
    }

    // With a supplier entered, the user picks from that supplier's purchases; without one, the
    // typed purchase number decides. Taking a typed purchase fills in the supplier, so the next
    // use of the button goes by supplier.
    void copyPurchase()
    {
        const bool ofSupplier = !record()[inpback::supno].isEmpty();
        if (!(ofSupplier ? takeChosenPurchase() : takeTypedPurchase()))
            return;
        // An empty first line, as in a grid not yet filled in, does not count as data, so no
        // question is asked about it.
        const bool hasLines = !m_lines.empty() && !m_lines.rows.front()[ibitem::goodno].isEmpty();
        if (hasLines && !confirm("目前退貨明細中有資料,是否刪除"))
            return;
        // Relies on the step above having stored or checked the purchase number.
        copyPurchaseLines(context(), record()[inpback::otradeno], m_lines);
        // Only the route by supplier prices the lines anew; a typed purchase keeps the prices that
        // the copying gave.
        if (ofSupplier) {
            for (Row& line : m_lines)
                fillPrice(context(), purchaseReturnPriceSource(settings()), record(), line);
        }
        // Comes last, since the totals depend on both the copied lines and their new prices.
        addUp();
    }

    // Returns false when the list is closed without a choice, which leaves the record unchanged.
    bool takeChosenPurchase()
    {
        const Query purchases =
            from(inp::table).where(inp::supno == record()[inpback::supno]).orderBy({inp::tradedate});
        // Checked first, so that a supplier without purchases gets a message instead of an empty
        // list.
        if (!db().exists(purchases))
            throw Refusal("進貨單資料中,並無此廠商資料");
        const auto chosen = ask("lookinp1", {.rows = purchases});
        if (chosen)
            record().set(inpback::otradeno, chosen->key).copy(chosen->row, {inp::curtype, inp::exrate});
        return chosen.has_value();
    }

    // A blank number quietly does nothing, while a number that is not on file is refused.
    bool takeTypedPurchase()
    {
        if (record()[inpback::otradeno].isEmpty())
            return false;
        const std::optional<Row> purchase = db().find(inp::tradeno, record()[inpback::otradeno]);
        if (!purchase)
            throw Refusal("無資料");
        // The supplier has to be copied first, because the next statement uses it to look up the
        // day for the accounts month.
        record().copy(*purchase, {inp::supno, inp::curtype, inp::exrate, inp::addresss});
        fillAccountsMonth(context(), record(), db().lookup(sup::debtday, sup::supno == record()[inpback::supno]));
        return true;
    }
};

} // namespace

void registerPurchaseReturnScreen(Registry& registry)
{
    registry.add<PurchaseReturnScreen>("inpback").modal();
}

} // namespace kevra
