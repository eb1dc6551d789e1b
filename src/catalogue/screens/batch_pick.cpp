/*
 * Lets the user gather items from one or more searches, tick them and give them quantities, and
 * then hands the whole list to the caller. search appends to m_items, the grid shows and edits
 * those rows, tickAll marks them and OK answers them. The user-defined fields from the settings
 * shape both the search form and the grid columns.
 */
#include "catalogue/rules/item_search.h"
#include "catalogue/screens/item_fields.h"
#include "catalogue/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

constexpr int RowsBetweenReports = 1000;

/// Gathers items in a list to tick. OK answers all its rows, ticked or not; see batchPick.
class BatchPick : public Screen {
public:
    explicit BatchPick(const Opening& opening) : Screen(opening)
    {
        setTitle("貨品基本檔整批代入");
        // Without user-defined fields a note takes the place of the card, so the button that
        // reveals this part still has something to show.
        const Item ownFields = m_userFields.empty() ? note("尚未啟用任何自訂欄位")
                                                    : Item(Card("自訂欄位", userFieldForm(m_userFields, 5)));
        const Strip buttons{
            scmdbtn("資料代入", [this] { search(); }).key('I').icon("go-down"),
            scmdbtn("自訂欄位", [this] { showUserFields(); }).key('U').icon("view-filter"),
            stretch,
            scmdbtn("全選", [this] { tickAll(true); }).key('A').icon("edit-select-all"),
            scmdbtn("取消", [this] { tickAll(false); }).key('N').icon("edit-select-none"),
        };
        setBody(Stack{Card(criteria()), ownFields.visibleWhen([this] { return m_showsUserFields; }), buttons,
                      xbrowse(m_items, columns()).visibleRows(10), okCancel([this] { answer({.rows = m_items}); })});
    }

private:
    static Form criteria()
    {
        const Query classes = from(kind::table).select({kind::kindno});
        // clang-format off
        return {
            itemRange("貨品代號從"), fgetkey("主供應商", goods::supno).lookup(sup::supno).search("seeksup"), br,
            Strip{combo("貨品類別從", itemCriteria::firstClass, classes),
                  combo("至", itemCriteria::lastClass, classes).highest(kind::kindno)}, br,
            getkey("貨品名稱", textField("goodname", 40)), getkey("原廠貨號", textField("sgoodno", 25)), br,
            getkey("規        格", textField("spec", 40)), getkey("條碼編號", goods::gbarcode)};
        // clang-format on
    }

    std::vector<Entry> columns() const
    {
        std::vector<Entry> columns{chkbox("選擇", batchPick::chktype),
                                   shown("貨品代號", goods::goodno),
                                   shown("貨品名稱", goods::goodname).width(30),
                                   shown("目前庫存", goods::quantity).mask(Mask::Quantity),
                                   {"本次數量", batchPick::tradeqty, Mask::Quantity},
                                   shown("單位", goods::unit),
                                   shown("標準售價", goods::listprice).mask(Mask::Price)};
        // These columns come last, and their headings use ownCaption, unlike the search boxes,
        // which use caption.
        for (const UserField& each : m_userFields)
            columns.push_back(shown(each.ownCaption, each.field).width(12));
        return columns;
    }

    void showUserFields()
    {
        // The order matters: the card has to be visible before the size hint can include it. The
        // window only grows: at 800 by 600 with a hint of 700 by 650 it becomes 800 by 650.
        m_showsUserFields = true;
        refresh();
        resize(size().expandedTo(sizeHint()));
    }

    void search()
    {
        // The guard clears the status line on every way out, also when the query throws.
        const auto done = qScopeGuard([this] { clearStatus(); });
        db().each(batchPickSearch(record()), [this](Row&& item) {
            // Earlier rows are kept, so a second search extends the list and the ticks and
            // quantities already entered survive.
            m_items.push_back(std::move(item));
            // Counts the whole list, not this search alone: with 1500 rows already there, the
            // first message comes at 2000.
            if (m_items.size() % RowsBetweenReports == 0)
                status(QString("資料代入中,已有 %1 筆").arg(m_items.size()));
        });
        // Puts the cursor on the top of the list, which after a second search is still the first
        // row of the first one.
        grid().setCurrent(0);
    }

    void tickAll(bool ticked)
    {
        // Reaches the rows of all searches so far, not just those in view.
        for (Row& item : m_items)
            item.set(batchPick::chktype, ticked);
    }

    // Read once when the window opens, so the search boxes and the grid columns are made from the
    // same fields.
    const std::vector<UserField> m_userFields = searchedUserFields(settings());
    bool m_showsUserFields = false;
    Rows m_items;
};

} // namespace

void registerBatchPick(Registry& registry)
{
    registry.add<BatchPick>("ogoodadd");
}

} // namespace kevra
