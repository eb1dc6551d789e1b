/*
 * Gathers items by code range and part of a name, lets the user tick them and enter quantities,
 * and answers the ticked rows. bringIn() fills the list that the grid shows, and finish() filters
 * that same list, so nothing is read again from the database on OK.
 */
#include "framework/screens.h"
#include "purchasing/screens/screens.h"

namespace kevra {

namespace {

// The two bounds are the same column under different names, so that one record can hold both.
constexpr auto FirstItem = goods::goodno.as("first");
constexpr auto LastItem = goods::goodno.as("last");
constexpr auto NamePart = goods::goodname.as("name");
constexpr auto Ticked = flagField("chktype");
constexpr auto Received = ipitem::tradeqty.as("tradeqty");

/// Answers the ticked items, each with its `tradeqty`. While its list is empty it has no answer.
class BatchPick : public Screen {
public:
    explicit BatchPick(const Opening& opening) : Screen(opening)
    {
        setTitle("貨品基本檔整批代入");
        // clang-format off
        const Form criteria{
            pchoice_w("貨品代號從", FirstItem, LastItem, goods::goodno, "seekgood"), br,
            Strip{getkey("貨品名稱", NamePart).width(30), scmdbtn("資料代入", [this] { bringIn(); }).key('B').icon("go-down")}};
        const GridSpec list = xbrowse(m_items, {
            chkbox("選擇", Ticked), shown("貨品代號", goods::goodno), shown("貨品名稱", goods::goodname).width(30),
            shown("目前庫存", goods::quantity).mask(Mask::Quantity), {"本次進貨數", Received, Mask::Quantity},
            shown("單位", goods::unit), shown("標準售價", goods::listprice).mask(Mask::Price)})
            .visibleRows(12).onActivate([this] { finish(); });
        // clang-format on
        setBody(Stack{Card(criteria), list, okCancel([this] { finish(); })});
    }

private:
    void bringIn()
    {
        using namespace goods;
        // The packing units and sizes have no column in the grid, but travel with the ticked rows
        // to the opener.
        const Query items = from(table)
                                .select({goodno, goodname, quantity, listprice, unit, punit1, punit2, pquan1, pquan2})
                                .where(between(goodno, record()[FirstItem], record()[LastItem]))
                                .where(contains(goodname, record()[NamePart].trimmed()))
                                .orderBy({goodno});
        // Rows are appended, so several ranges can be gathered one after another; an item that
        // falls in two of them is listed twice. The tick and the quantity are not in the query and
        // get their starting values here.
        db().each(items, [this](Row&& item) { m_items.push_back(item.put(Ticked, false).put(Received, 0)); });
    }

    void finish()
    {
        // An empty list dismisses the window, whereas a filled list without ticks still answers,
        // with no rows.
        if (m_items.empty())
            return dismiss();
        Choice ticked;
        std::ranges::copy_if(m_items, std::back_inserter(ticked.rows), [](const Row& item) { return item[Ticked]; });
        answer(std::move(ticked));
    }

    Rows m_items;
};

} // namespace

void registerPurchaseBatchPick(Registry& registry)
{
    registry.add<BatchPick>("ipgoodadd");
}

} // namespace kevra
