/*
 * Registers the search, pick, browse and query windows for purchases, purchase returns and
 * payments. Purchases and returns share their column lists, written in terms of the purchase
 * header and mapped by the table set that is passed in. A query window takes either a number,
 * which it answers at once, or dates and a supplier, which become a database query whose rows go
 * to a pick window. Windows refer to each other by registered name, so a query's window names must
 * match the names registered for its search and pick windows.
 */
#include "framework/screens.h"
#include "purchasing/rules/purchase_tables.h"
#include "purchasing/screens/purchasing_fields.h"
#include "purchasing/screens/screens.h"
#include "rental/rules/contract_totals.h"

namespace kevra {

namespace {

// The criteria carry their own field names, so one form and one pair of handlers serve purchases,
// returns and payments, whatever table the answer comes from.
constexpr auto SoughtNumber = inp::tradeno.as("number");
constexpr auto SoughtSupplier = sup::supno.as("supplier");
constexpr auto FirstDate = dateField("first");
constexpr auto LastDate = dateField("last");

/// A query window: a document's number, or dates and a supplier that lead to a pick list.
struct DocumentQuery {
    QString title;
    QString numberCaption;
    QString datesCaption;
    // These three columns must belong to one table: the document is found by `number`, the list is
    // read from `number.table`, and both then use `date` and `supplier`.
    Column number;
    Column date;
    Column supplier;
    // Both are names in the registry: the first is opened from the number box, the second is asked
    // with the rows that match the dates and supplier.
    QString seekWindow;
    QString pickWindow;
    /// Narrows the pick list.
    Expr filter;
    bool offersSupplierQuery = false;

    // Runs when the number box is left and fills the supplier and both dates from the document. A
    // blank number returns early, so criteria typed for a search by date stay as they are.
    void describe(Screen& screen, Row& criteria) const
    {
        if (criteria[SoughtNumber].isEmpty())
            return;
        const std::optional<Row> found = screen.db().find(number, criteria[SoughtNumber]);
        if (!found)
            screen.msgbox(MessageKind::Refused, NotOnFile);
        // An unknown number does not stop here: after the message an empty row stands in for the
        // document, so the supplier and dates are overwritten instead of keeping those of a number
        // entered before.
        const Row document = found.value_or(Row(*number.table));
        criteria.setValue(SoughtSupplier, document.value(supplier));
        criteria.setValue(FirstDate, document.value(date)).setValue(LastDate, document.value(date));
    }

    /// A list left without a pick answers a blank number, which takes the screen to its first document.
    Choice choose(Screen& screen, const Row& criteria) const
    {
        // A typed number wins over the other criteria and is returned without a query, so neither
        // the dates nor `filter` apply to it.
        if (!criteria[SoughtNumber].isEmpty())
            return {criteria[SoughtNumber]};
        const Query found = from(*number.table)
                                .where(between(date, criteria[FirstDate], criteria[LastDate]) && filter)
                                .where(equalsUnlessBlank(supplier, criteria[SoughtSupplier]))
                                .orderBy({date});
        return screen.ask(pickWindow, {.rows = found}).value_or(Choice());
    }

    // Both handlers capture a copy of the whole struct, because the registrations call this on a
    // temporary that is gone by the time a window opens. Capturing `this` alone would leave them
    // with a dangling pointer.
    Prompt prompt() const
    {
        // The dates and the supplier can be edited only while the number is blank, which matches
        // the precedence in choose().
        const Condition withoutNumber = allBlank({SoughtNumber});
        const Entry supplierBox = supplierKey(SoughtSupplier).enabledWhen(withoutNumber);
        // clang-format off
        const Form criteria{
            fgetkey(numberCaption, SoughtNumber).search(seekWindow)
                .onLeave([*this](Screen& screen, Row& row) { describe(screen, row); }), br,
            Strip{getkey(datesCaption + " 從:", FirstDate).enabledWhen(withoutNumber),
                  getkey("至:", LastDate).today().enabledWhen(withoutNumber)}, br,
            offersSupplierQuery ? withSupplierQuery(supplierBox) : supplierBox, br,
            supplierNameOf(SoughtSupplier).width(34)};
        // clang-format on
        return {title, criteria, [*this](Screen& screen, Row& row) { return choose(screen, row); }};
    }
};

/// `word` begins the captions that tell the twins apart.
std::vector<Entry> shortColumns(const PurchaseTables& tables, const QString& word)
{
    // inHeader() takes a purchase column and gives the one to use for `tables`, so the same list
    // serves purchases and returns.
    const Column supplier = tables.inHeader(inp::supno);
    return {{word + "單號", tables.number()},
            {word + "日期", tables.inHeader(inp::tradedate)},
            {"廠商代號", supplier},
            supplierNameOf(supplier),
            {word + "金額", tables.inHeader(inp::tamount), Mask::Amount},
            {"發票號碼", tables.inHeader(inp::recpno)}};
}

// The captions are parameters because the search and pick windows word the number and the total
// differently over the same columns.
std::vector<Entry> paymentColumns(const QString& numberCaption, const QString& totalCaption)
{
    return {{numberCaption, cashout::cashino},
            {"沖帳日期", cashout::datadate},
            {"廠商代號", cashout::supno},
            supplierNameOf(cashout::supno, "廠  商  名  稱"),
            {totalCaption, cashout::totpay, Mask::Amount}};
}

Browse goodsBrowse(const QString& title, const PurchaseTables& tables, const QString& word)
{
    const auto own = [&](const auto& field) -> Column { return tables.inHeader(field); };
    // Only the triplicate and duplicate kinds show under their own names; any other stored mark
    // shows the zero-rated name.
    const auto taxKind = [](const Row& row) {
        const auto kind = TaxKind(row[inp::taxmark]);
        return taxName(kind == TaxKind::Triplicate || kind == TaxKind::Duplicate ? kind : TaxKind::ZeroRated);
    };
    using namespace inp;
    // clang-format off
    return {
        .title = title,
        .rows = from(tables.headers),
        .columns = {{word + "單號", own(tradeno)}, {word + "日期", own(tradedate)}, {"廠商代號", own(supno)},
                    supplierNameOf(own(supno)), {"帳款月份", own(monthsec)}, {"發票號碼", own(recpno)},
                    {"出貨庫別", own(stno)}, shown("加值稅", textField("taxkind", 6), taxKind), {"幣別", own(curtype)},
                    {"匯率", own(exrate)}, {"金額小計", own(amount), Mask::Amount}, {"營業稅", own(tax), Mask::Amount},
                    {word + "總計", own(tamount), Mask::Amount}, {"業務代號", own(salesno)},
                    shown("業務人員", sales::salesname).by(sales::salesno, own(salesno))},
        .sorts = {{word + "單號", own(tradeno)}, {word + "日期", own(tradedate)}, {"廠商代號", own(supno)},
                  {"廠商名稱", sup::supname}, {"帳款月份", own(monthsec)}, {"發票號碼", own(recpno)}},
        .findCaption = "速        查",
        .pickingCells = NumberOrDate};
    // clang-format on
}

// clang-format off
void registerForPurchases(Registry& registry)
{
    // One list of columns serves the search window and both pick windows, so a change here reaches
    // all three.
    const std::vector<Entry> columns = shortColumns(Purchases, "進貨");
    registry.add("seekinp", Seek{.title = "廠商進貨單查詢視窗", .view = &views::inp_sv, .columns = columns,
                                 .pickingCells = NumberOrDate});
    registry.add("lookinp", Pick{.title = "進貨單據瀏覽", .columns = columns, .pickingCells = NumberOrDate});
    // The purchase return screen asks for this name when it offers the purchases of one supplier,
    // and passes the rows itself.
    registry.add("lookinp1", Pick{.title = "進貨單據瀏覽", .columns = columns, .pickingCells = NumberOrDate});
    registry.add("lookinpbrs", goodsBrowse("進貨入庫資料瀏覽", Purchases, "進貨"));
    // The names given here are the search and pick windows registered above.
    registry.add("inpsfmt", DocumentQuery{
        .title = "廠商進貨查詢處理", .numberCaption = "進貨單號", .datesCaption = "查詢進貨日期範圍",
        .number = inp::tradeno, .date = inp::tradedate, .supplier = inp::supno,
        .seekWindow = "seekinp", .pickWindow = "lookinp", .offersSupplierQuery = true}.prompt());
}

void registerForReturns(Registry& registry)
{
    const std::vector<Entry> columns = shortColumns(PurchaseReturns, "退貨");
    registry.add("seekibp", Seek{.title = "廠商退貨單查詢視窗", .view = &views::inpback_sv, .columns = columns,
                                 .pickingCells = NumberOrDate});
    registry.add("lookibp", Pick{.title = "退貨單據瀏覽", .columns = columns, .pickingCells = NumberOrDate});

    Browse browse = goodsBrowse("廠商進貨退回資料瀏覽", PurchaseReturns, "進退");
    // The purchase that a return refers to has no counterpart in the purchase header, so
    // goodsBrowse() cannot supply it and it is added afterwards, both as a column and as a sort.
    browse.columns.emplace_back("進貨單號", inpback::otradeno);
    browse.sorts.emplace_back("進貨單號", inpback::otradeno);
    registry.add("lookinpbbrs", browse);
    registry.add("ibpsfmt", DocumentQuery{
        .title = "廠商退貨查詢處理", .numberCaption = "退貨單號", .datesCaption = "查詢進退日期範圍",
        .number = inpback::tradeno, .date = inpback::tradedate, .supplier = inpback::supno,
        .seekWindow = "seekibp", .pickWindow = "lookibp"}.prompt());
}

void registerForPayments(Registry& registry)
{
    using namespace cashout;
    registry.add("seekcashout", Seek{.title = "付款沖帳查詢", .view = &views::cashout_sv,
                                     .columns = paymentColumns("沖款單號", "沖抵帳款額"), .pickingCells = NumberOrDate});
    registry.add("lookcashout", Pick{.title = "付款沖帳瀏覽視窗", .columns = paymentColumns("付款單號", "沖帳金額"),
                                     .pickingCells = NumberOrDate});
    // The unqualified names here, `table` included, are those of `cashout`; supplier columns keep
    // their prefix.
    registry.add("lookcashobrs", Browse{
        .title = "應付沖帳資料瀏覽",
        .rows = from(table),
        .columns = {{"沖帳單號", cashino}, {"沖帳日期", datadate}, {"廠商代號", supno}, supplierNameOf(supno),
                    {"帳款月份", monthsec}, {"幣別", curtype}, {"匯率", exrate}, {"本次收現", cashpay, Mask::Amount},
                    {"期票", checkpay, Mask::Amount}, {"折讓", dispay, Mask::Amount}, {"預收", prepay, Mask::Amount},
                    {"退貨", backpay, Mask::Amount}, {"沖帳總計", totpay, Mask::Amount}, {"支票號碼", checkno},
                    {"收票日期", paydate}, {"兌現日期", cashdate}, getkey("付款銀行", paybank).width(20),
                    {"預估兌現天數", cashday}, {"預估兌現日", pcashdate}, chkbox("外地", outplace)},
        .sorts = {{"沖帳單號", cashino}, {"沖帳日期", datadate}, {"廠商代號", supno}, {"廠商名稱", sup::supname},
                  {"帳款月份", monthsec}, {"支票號碼", checkno}},
        .findCaption = "速        查",
        .pickingCells = NumberOrDate});
    // The filter keeps to payments whose supplier code exists in the supplier table. In the
    // subquery the bare `supno` is the payment's column, compared with the supplier's own.
    registry.add("cashoutsfmt", DocumentQuery{
        .title = "付款沖帳查詢處理", .numberCaption = "沖帳單號", .datesCaption = "查詢沖帳日期範圍",
        .number = cashino, .date = datadate, .supplier = supno,
        .seekWindow = "seekcashout", .pickWindow = "lookcashout",
        .filter = from(sup::table).where(sup::supno == supno).exists()}.prompt());
}
// clang-format on

} // namespace

void registerPurchasePickers(Registry& registry)
{
    registerForPurchases(registry);
    registerForReturns(registry);
    registerForPayments(registry);
}

} // namespace kevra
