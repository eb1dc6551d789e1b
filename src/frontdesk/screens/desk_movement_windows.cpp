#include "framework/controls/row_list.h"
#include "framework/forms/commands.h"
#include "framework/forms/list_moves.h"
#include "framework/screens.h"
#include "frontdesk/rules/desk_movements.h"
#include "frontdesk/screens/screens.h"

namespace kevra {

namespace {

constexpr auto customer = ctm::ctmno.as("lcCtmno");
constexpr auto item = goods::goodno.as("lcGoodno");
constexpr auto firstDay = dateField("ldBdate");
constexpr auto lastDay = dateField("ldEdate");

/// What tells the dispatch window from its twin, the return window.
struct Face {
    DeskMovement movement;
    QString title;
    QString dateCaption;
    /// Only the quantity and the tick take input.
    std::vector<Entry> columns;
};

Entry quantity(const QString& caption, const Column& field)
{
    return shown(caption, field).mask(Mask::Quantity);
}

// clang-format off
Face dispatchFace()
{
    return {DeskMovement::Dispatch, "租賃出庫處理", "下單日期 從", {
        shown("租借起日", rentitem::brdate), shown("租借止日", rentitem::erdate), shown("租賃單號", rentitem::tradeno),
        shown("下單日期", rent::datadate), shown("品項代號", rentitem::goodno),
        shown("品項名稱", goods::goodname).by(goods::goodno, rentitem::goodno).width(16),
        quantity("出庫數量", rentitem::tradeqty), quantity("已借出數", rentitem::brqty),
        getkey("可借出數", dispatchedNow).mask(Mask::Quantity), chkbox("出庫", ticked)}};
}

Face returnFace()
{
    return {DeskMovement::Return, "租賃出庫歸還處理", "預計歸還 從", {
        shown("預計歸還日", rtopitem::pretdate), shown("出借單號", rtopitem::tradeno), shown("出借序", rtopitem::pkno),
        shown("品項代號", rtopitem::goodno),
        shown("品項名稱", goods::goodname).by(goods::goodno, rtopitem::goodno).width(16),
        shown("租賃單號", rtopitem::rtradeno), quantity("借出數量", rtopitem::tradeqty),
        quantity("已還數量", rtopitem::retqty), getkey("未還數量", returnedNow).mask(Mask::Quantity),
        chkbox("歸還", ticked)}};
}
// clang-format on

/// `outptran` and `retotran`: a customer's open lines, of which the ticked ones are dispatched or returned at once.
/// The sale on the cashier gives the staff and the address; nothing else of it changes.
class MovementWindow : public Screen {
public:
    MovementWindow(const Opening& opening, const Face& face)
        : Screen(opening), m_movement(face.movement), m_cashier(opening.opener)
    {
        setTitle(face.title);
        if (request().arguments.size() == 1 && argument(0).isText())
            record().put(customer, argument(0).text().trimmed());
        // clang-format off
        setBody(Stack{
            Card(Form{shown("客戶代號", customer),
                      shown("客戶名稱", ctm::ctmname).by(ctm::ctmno, customer).width(24), br,
                      fgetkey("品項代號", item).lookup(goods::goodno).search("seekgood"),
                      range(getkey(face.dateCaption, firstDay), getkey("至", lastDay).today()).span(2)}),
            xbrowse(m_rows, face.columns).visibleRows(12),
            Bar(buttons())});
        // clang-format on
    }

private:
    BarParts buttons()
    {
        BarParts parts{scmdbtn("查詢", [this] { query(); }).key('Q').icon("edit-find"),
                       scmdbtn("清除", [this] { m_rows.clear(); }).key('D').icon("edit-clear-all"), br};
        for (Command& move : listMoves([this] { return &grid().list(); }))
            parts.emplace_back(std::move(move));
        parts.emplace_back(stretch);
        // Letters too, so that a clerk at the keyboard need not tab through the list to reach the tiles.
        parts.emplace_back(
            scmdbtn("存   檔", [this] { save(); }).key('S').named("savebtn").icon("document-save").forFinger());
        parts.emplace_back(scmdbtn("結   束", [this] { dismiss(); })
                               .key('C')
                               .named("exitbtn")
                               .icon("application-exit")
                               .skipsChecks()
                               .forFinger());
        return parts;
    }

    void query()
    {
        Rows found = openMovementLines(db(), m_movement,
                                       {record()[customer], record()[item], record()[firstDay], record()[lastDay]});
        if (found.empty())
            throw Refusal("查無資料");
        m_rows = std::move(found);
        grid().setCurrent(0);
    }

    void save()
    {
        // The rows left unticked go at once, even when the save goes no further; the list shows so before any
        // message does.
        std::erase_if(m_rows, [](const Row& row) { return row[ticked] != 1; });
        refresh();
        const Row sale = m_cashier ? m_cashier->record() : Row(rent::table);
        try {
            storeMovement(context(), m_movement, m_rows, record()[customer], sale);
        } catch (const Refusal&) {
            throw;
        } catch (const Error& error) {
            msgbox(MessageKind::Information, "存檔不成功,請重存!", error.message());
            return;
        }
        // Behind the message, the list no longer shows the lines just moved as ticked and waiting.
        m_rows.clear();
        refresh();
        inform("處理成功");
    }

    DeskMovement m_movement;
    /// Its record shows the sale.
    Screen* m_cashier;
    Rows m_rows;
};

} // namespace

void registerDeskMovementWindows(Registry& registry)
{
    registry.add<MovementWindow>("outptran", dispatchFace()).modal();
    registry.add<MovementWindow>("retotran", returnFace()).modal();
}

} // namespace kevra
