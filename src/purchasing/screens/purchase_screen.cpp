/*
 * Registers the screen on which goods received from suppliers are entered. The base class runs the
 * document and its grid; this class supplies the fields, the supplier's terms, and the saving and
 * deleting. Lines come in one by one, with a price filled in as the item is entered, or as a batch
 * from another window. An item that is not on file can be added on the way if the settings allow
 * it.
 */
#include "framework/screens.h"
#include "purchasing/rules/purchase_lines.h"
#include "purchasing/rules/purchase_posting.h"
#include "purchasing/rules/supplier_terms.h"
#include "purchasing/screens/goods_document_screen.h"
#include "purchasing/screens/purchasing_fields.h"
#include "purchasing/screens/screens.h"

namespace kevra {

namespace {

// Handed to the label window as the `cell` of its request.
constexpr Cell LabelPrinting{2, 4};

// Shows a detail from the supplier's own record, found through the purchase's supplier code, so it
// is not part of the purchase.
Entry ofSupplier(const QString& caption, const Column& field)
{
    return shown(caption, field).by(sup::supno, inp::supno).width(14);
}

class PurchaseScreen : public GoodsDocumentScreen {
public:
    explicit PurchaseScreen(const Opening& opening)
        : GoodsDocumentScreen(opening,
                              {.title = "進貨入庫管理系統",
                               .numbering = purchaseNumbering(opening.workspace.context().settings),
                               .queryWindow = "inpsfmt",
                               .browseWindow = "lookinpbrs",
                               .printWindow = "pinput",
                               .helpTopic = "CH17"},
                              {Purchases, views::ipitem_v, purchasePriceSource, "inprem", "getiqty", "getitax"})
    {
        context().refreshToday();
        const auto querySupplier = [this] { record().set(inp::supno, ask("supssfmt").value_or(Choice()).key); };
        // Reads the settings on each call, so the price source is the one in force when an item is
        // entered, not when the screen was opened.
        const auto price = [this](Row& line) { fillPrice(context(), purchasePriceSource(settings()), record(), line); };
        // clang-format off
        const Form header{
            fgetkey("進貨單號", inp::tradeno).mainKey().search("seekinp"), dateEntry("進貨日期"),
                getkey("發票號碼", inp::recpno), storeEntry("進貨庫別"), br,
            supplierEntry().button(".....", "廠商多重查詢", querySupplier), supplierNameOf(inp::supno).span(2),
                ofSupplier("聯  絡 人", sup::attention), br,
            Strip{ofSupplier("電        話", sup::tel1), ofSupplier("/", sup::tel2)}.span(2),
                ofSupplier("行動電話", sup::mobtel), getkey("帳款月份", inp::monthsec), br,
            getkey("交貨地址", inp::addresss).phrases().addressButton().span(2),
                getkey("付款方式", inp::payment).phrases().width(20), getkey("送貨方式", inp::sendtype).phrases(), br,
            getkey("備        註", inp::remark).phrases().span(2),
                currencyField("幣        別", inp::curtype, inp::exrate), rateField(inp::exrate)};
        const GridSpec lines = lineGrid({
            positionCell(), itemCell("貨品代號").onEnter(price), nameCell("貨品名稱"), quantityCell("進貨數量"), unitCell(),
            priceCell("單價"), amountCell("總價")});
        setBody(Stack{Card(header), lines, totals("進貨小計")}, {
            scmdbtn("整批代入", [this] { pickBatch(); }).key('B').icon("go-down").tip("整批代入資料做代入").whileEditing(),
            scmdbtn("印條碼", [this] { printLabels(); }).key('T').icon("view-barcode").tip("印條碼").opens("plabelg2")});
        // clang-format on
    }

private:
    void takeTerms(const Row& supplier) override { takePurchaseTerms(context(), record(), supplier); }
    Row store() override { return saveDocument(context(), Purchase{record(), m_lines}); }
    void erase() override { deleteDocument(context(), Purchase{record()}); }

    // Decides what happens to a code that is not on file. The settings may forbid new goods, which
    // refuses the entry; the user may decline, which returns false; otherwise the outcome depends
    // on whether the goods window returns an item.
    bool acceptsUnknownItem(Row& line) override
    {
        if (!purchasesMayAddItems(settings()))
            throw Refusal("資料不存在,請重新輸入");
        if (!confirm("資料不在檔內,是否新增?"))
            return false;
        // The typed code goes along as a starting point. The key that comes back replaces it in
        // the line, as the user may have saved the item under another code.
        const auto added = ask("newgoods", {.arguments = {line[ipitem::goodno]}});
        if (added)
            line.set(ipitem::goodno, added->key);
        return added.has_value();
    }

    // Closing the batch window without an answer is refused with a message before the lines are
    // touched. Otherwise the totals are worked out once the batch is in the grid.
    void pickBatch()
    {
        const auto batch = ask("ipgoodadd");
        if (!batch)
            throw Refusal("無資料代入");
        appendBatch(context(), record(), m_lines, batch->rows);
        addUp();
    }

    // The label window gets a document kind and this purchase's key; its answer is not used.
    void printLabels() { ask("plabelg2", {.arguments = {"INP", key()}, .cell = LabelPrinting}); }
};

} // namespace

void registerPurchaseScreen(Registry& registry)
{
    // The print window for purchases names this entry as its parent, so the two names must stay
    // the same.
    registry.add<PurchaseScreen>("input");
}

} // namespace kevra
