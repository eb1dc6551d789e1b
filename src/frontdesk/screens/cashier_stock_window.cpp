/*
 * Shows stock quantities per item and store in a modal window that reads and never writes. Two
 * independent lookups feed one list, and each replaces the rows of the other: leaving the item box
 * loads that item's stock, the store button loads that store's. Both boxes live in the window's
 * record, which the pick buttons also fill.
 */
#include "framework/controls/row_list.h"
#include "framework/screens.h"
#include "frontdesk/rules/cashier_lists.h"
#include "frontdesk/rules/cashier_sale.h"
#include "frontdesk/screens/screens.h"

namespace kevra {

namespace {

constexpr auto item = goods::goodno.as("lcGoodno");
constexpr auto store = stock::stno.as("lcStno");

/// `lookgqty`: the stock of the items in every store; an item's, or a store's, on request. Only a look: closing it
/// changes nothing.
class StockWindow : public Screen {
public:
    explicit StockWindow(const Opening& opening) : Screen(opening)
    {
        setTitle("貨品庫存瀏覽視窗");
        // Only prefills the store box; the first list below is loaded with an empty filter, so
        // this store narrows nothing until its button is pressed.
        record().put(store, argument(0).text().trimmed());
        m_list = new RowList(*this, {{"貨品代號", dgoods::goodno},
                                     getkey("貨品名稱", goods::goodname).width(24),
                                     {"庫別代號", dgoods::stno},
                                     shown("庫別名稱", stock::stname).by(stock::stno, dgoods::stno),
                                     {"目前庫存", dgoods::quantity, Mask::Quantity}});
        // The row is ignored: activating one just closes the window and hands no choice to the
        // opener.
        m_list->activated = [this](const Row&) { dismiss(); };
        m_list->setRows(storeStock({}));
        // clang-format off
        setBody(Stack{
            Card(Form{
                getkey("貨品代號", item).search("seekgood").width(25)
                    .button("...", "按此鈕可選擇品項", [this] { pick("seekgood", item); })
                    .onLeave([this] { showItem(); }),
                scmdbtn("修改數量<F3>", [this] { typeAnew(); }), br,
                fgetkey("庫別代號", store).search("seekstock")
                    .button("...", "按此鈕可選擇庫別", [this] { pick("seekstock", store); }),
                shown("庫別名稱", stock::stname).by(stock::stno, store),
                scmdbtn("代入庫存資料", [this] { m_list->setRows(storeStock(record()[store].trimmed())); })
                    .icon("view-refresh")}),
            Item(m_list),
            Strip{stretch, scmdbtn("結束", [this] { dismiss(); }).key('C').icon("application-exit").skipsChecks()}});
        // clang-format on
        bindKey(Qt::Key_F3, [this] { typeAnew(); });
    }

private:
    // Empties the item box for the next code. The list keeps its rows, since showItem() returns
    // early on an empty box.
    void typeAnew()
    {
        record().set(item, "");
        focusOn(item);
    }

    void pick(const QString& window, const Field<QString>& box)
    {
        const std::optional<Choice> chosen = ask(window, {.arguments = {QString()}});
        // A cancelled search or a blank key keeps what the box held; focus returns to it either
        // way.
        if (chosen && !chosen->key.trimmed().isEmpty())
            record().set(box, chosen->key.trimmed());
        focusOn(box);
    }

    /// A code or a barcode; anything else leaves the list as it is.
    void showItem()
    {
        const QString typed = record()[item].trimmed();
        if (typed.isEmpty())
            return;
        // Stock is looked up by the found row's item code, not the typed text, which may be a
        // barcode.
        if (const std::optional<Row> found = findItem(db(), typed))
            m_list->setRows(itemStock((*found)[goods::goodno]));
    }

    void takeFocus() override { focusOn(item); }

    RowList* m_list;
};

} // namespace

void registerCashierStockWindow(Registry& registry)
{
    registry.add<StockWindow>("lookgqty").modal();
}

} // namespace kevra
