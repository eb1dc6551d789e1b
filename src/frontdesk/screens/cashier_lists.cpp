/*
 * Registers three lookups for the cashier: the held sales, the lines of one held sale, and a
 * customer's earlier rental lines. The held sales are a screen with keys in its rows, one of which
 * opens the lines lookup and comes back, while the other answers the opener with the sale and ends
 * the window. The two line lookups are plain column lists, and both work their amount column out
 * through one helper.
 */
#include "frontdesk/rules/cashier_lists.h"
#include "framework/screens.h"
#include "frontdesk/screens/screens.h"

namespace kevra {

namespace {

// No table column stands behind this field: amountOf() works its value out for each row shown.
constexpr auto lineAmount = numberField("lnAmount", 14, 4);

/// Quantity times price, rounded as the sale rounds it.
Entry amountOf(const Field<Decimal>& quantity, const Field<Decimal>& price)
{
    return shown("總價", lineAmount,
                 [quantity, price](Screen& screen, const Row& row) {
                     // The decimals come from the settings: with amounts kept to 0 places, 1.5 at
                     // 33.5 makes 50.25 and shows as 50.
                     return (row[quantity] * row[price]).rounded(screen.settings().decimals().amount);
                 })
        .mask(Mask::Amount);
}

/// `lookrentstatus`: the held sales, newest first; a row's keys show its lines or take it back to the cashier.
class HeldSalesWindow : public Screen {
public:
    explicit HeldSalesWindow(const Opening& opening) : Screen(opening)
    {
        setTitle("保留資料瀏覽視窗");
        // Rows that come with the request are used as they are, even an empty set; the table is
        // read only when the request holds none.
        if (const auto* offered = std::get_if<Rows>(&request().rows))
            m_rows = *offered;
        else
            m_rows = db().rows(from(trent::table).orderByDescending({trent::datadate}).orderBy({trent::tradeno}));
        // The number and the time are for reading: a double click there does nothing.
        const auto closes = [this] {
            // A double click on another column closes the window without an answer, so taking a
            // sale back needs its own key.
            const Column& clicked = grid().list().columns()[grid().list().currentIndex().column()].column;
            if (!clicked.is(trent::tradeno) && !clicked.is(trent::tradetime))
                dismiss();
        };
        // clang-format off
        setBody(Stack{
            xbrowse(m_rows, {shown("單號", trent::tradeno), shown("下單日期", trent::datadate),
                             shown("下單時間", trent::tradetime),
                             shown("客戶名稱", ctm::ctmname).by(ctm::ctmno, trent::ctmno).width(16),
                             shown("庫別", trent::stno), shown("班別", trent::schno),
                             lineButton("查看", "明細", [this](const Row& held) { showLines(held); }),
                             lineButton("取回", "取回", [this](const Row& held) {
                                 // The opener gets the number as the key and the whole held row
                                 // beside it.
                                 answer({held[trent::tradeno], held});
                             })})
                .onActivate(closes).visibleRows(12),
            okCancel([this] { dismiss(); }, [this] { dismiss(); })});
        // clang-format on
    }

private:
    void showLines(const Row& held)
    {
        // The current row is noted before the lines open and set again afterwards, so the cashier
        // returns to the sale just looked at.
        const int row = grid().currentIndex();
        ask("lookrentitem", {.rows = heldSaleLines(held[trent::tradeno])});
        grid().setCurrent(row);
    }

    // Filled before setBody(), which builds the list from it.
    Rows m_rows;
};

} // namespace

void registerCashierLists(Registry& registry)
{
    registry.add<HeldSalesWindow>("lookrentstatus").modal();
    // clang-format off
    registry.add("lookrenth", Pick{
        .title = "客戶歷史租賃瀏覽視窗",
        .columns = {{"租賃單號", rentitem::tradeno}, {"下單日期", rent::datadate}, {"發票號碼", rent::recpno},
                    {"統一編號", rent::idno}, getkey("品項名稱", goods::goodname).width(20),
                    {"計價數量", rentitem::rentqty, Mask::Quantity}, {"計價單位", rentitem::unitp},
                    {"單價", rentitem::saleprice, Mask::Price}, amountOf(rentitem::rentqty, rentitem::saleprice),
                    {"出庫數量", rentitem::tradeqty, Mask::Quantity}}});
    registry.add("lookrentitem", Pick{
        .title = "明細瀏覽視窗",
        .columns = {{"項次", trentitem::line_no}, getkey("品項名稱", goods::goodname).width(20),
                    {"計價數量", trentitem::rentqty, Mask::Quantity}, {"計價單位", trentitem::unitp},
                    {"單價", trentitem::saleprice, Mask::Price}, amountOf(trentitem::rentqty, trentitem::saleprice),
                    {"出庫數量", trentitem::tradeqty, Mask::Quantity}}});
    // clang-format on
}

} // namespace kevra
