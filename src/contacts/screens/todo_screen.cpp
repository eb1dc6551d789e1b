/*
 * Sets up the entry, inquiry and follow-up windows for to-do items and registers them by name. The
 * entry window works on a whole record through RecordScreen. The inquiry finds its rows with
 * openToDoItems and names the dialog newwkmsg as its follow window; the dialog takes the first row
 * of its request as its record and stores the handling. Entry window and dialog both lay out
 * handling() and notes(), so a change to either shows in both.
 */
#include "contacts/rules/todo_items.h"
#include "contacts/screens/contact_fields.h"
#include "contacts/screens/open_items.h"
#include "contacts/screens/screens.h"
#include "contacts/screens/todo_fields.h"

namespace kevra {

namespace {

using namespace contact_fields;
using namespace todo_fields;

class ToDoScreen : public RecordScreen {
public:
    // The settings come from the opening, because the numbering is an argument to the base and
    // settings() cannot be called before the base exists.
    explicit ToDoScreen(const Opening& opening)
        : RecordScreen(opening, {
                                    .title = "待辦事項建立系統",
                                    .key = wkmsg::tradeno,
                                    .numbering = toDoNumbering(opening.workspace.context().settings),
                                    .numberDate = wkmsg::tradedate,
                                    .queryWindow = "wkmsgsfmt",
                                    .browseWindow = "lookwkmsgbrs",
                                })
    {
        // clang-format off
        const Form item{
            fgetkey("待辦單號", wkmsg::tradeno).mainKey().search("seekwkmsg"), getkey("待辦類別", wkmsg::kindno), br,
            date("建檔日期", wkmsg::tradedate).check([this] { return acceptsCreationDate(); }),
            time("建檔時間", wkmsg::tradetime), br,
            getkey("待辦主旨", wkmsg::wksub).width(60).span(2), br,
            staff("建檔人員", wkmsg::tsalesno)};
        // clang-format on
        setBody(Strip{Stack{Card("待辦事項", item), Card("處理", handling())}, Card("內容", notes())});
    }

private:
    void opened() override
    {
        if (argument(0) == "ADD")
            beginNew();
        else
            RecordScreen::opened();
    }

    // With today filled in, a numbering by period has a date from the start, unless the clerk
    // empties the box.
    void startNew() override { record().set(wkmsg::tradedate, context().today()); }

    /// A period's number needs its date; OK goes back to the box, Cancel goes on without it.
    bool acceptsCreationDate()
    {
        // Only a new record whose numbering follows the date needs one. The message box comes last
        // in the condition below, so it appears only when a needed date is not valid.
        const bool isNeeded = mode() == Mode::New && toDoNumbering(settings()).followsDate();
        return !isNeeded || record()[wkmsg::tradedate].isValid()
               || msgbox(MessageKind::StopOrCancel, "　建檔日期未輸入") == Answer::Cancel;
    }
};

/// Changes the handling of one open item of the inquiry, and nothing else of it.
class ToDoDialog : public Screen {
public:
    explicit ToDoDialog(const Opening& opening) : Screen(opening)
    {
        setTitle("待辦事項建立系統");
        // Further rows are ignored. An empty list, or a request that carries something other than
        // Rows, leaves the record as it was.
        if (const auto* items = std::get_if<Rows>(&request().rows); items && !items->empty())
            record() = items->front();
        // clang-format off
        const Form item{
            shown("待辦單號", wkmsg::tradeno), shown("建檔日期", wkmsg::tradedate),
            shown("建檔時間", wkmsg::tradetime), br,
            getkey("待辦主旨", wkmsg::wksub).width(60).span(2), getkey("待辦類別", wkmsg::kindno), br,
            staff("建檔人員", wkmsg::tsalesno)};
        // clang-format on
        // The notes two to a line under the handling, which leaves no room for them beside it at 1024 pixels.
        setBody(
            Stack{Card(item), Card(handling()), Card(notes(2)), okCancel([this] { save(); }, [this] { dismiss(); })});
    }

private:
    void save() { storeFollowUp(*this, wkmsg::tradeno, toDoHandling(record())); }
};

} // namespace

// The inquiry's two salesname columns differ by their key: tsalesno for the first, salesno for the
// second. Its content column cuts a memo of 250 characters to the first 100.
void registerToDoScreens(Registry& registry)
{
    registry.add<ToDoScreen>("wkmsg");
    // This name and scr_wkregistry must stay the same as the inquiry's followWindow and
    // adjustmentWindow below, which refer to the windows by text alone.
    registry.add<ToDoDialog>("newwkmsg").childOf("wkregistry");
    // clang-format off
    registry.add("wkregistry", OpenItems{
        .title = "待辦事項查詢系統",
        .columns = {chkbox("結案", wkmsg::okmark), {"處理狀況", wkmsg::msgtype}, {"日    期", wkmsg::tradedate},
                    {"時間", wkmsg::tradetime}, {"待辦單號", wkmsg::tradeno},
                    shown("建檔人員", sales::salesname).by(sales::salesno, wkmsg::tsalesno),
                    shown("處理人員", sales::salesname).by(sales::salesno, wkmsg::salesno),
                    {"待辦主旨", wkmsg::wksub},
                    shown("待辦內容", wkmsg::wkmemo, [](const Row& row) { return row[wkmsg::wkmemo].left(100); })},
        .urgency = wkmsg::impmark,
        .filters = Form{
            combo("處理人員", toDoFilters::handler, from(sales::table).select({sales::salesno, sales::salesname})
                                                      .orderBy({sales::salesno})).width(12),
            getkey("待辦主旨", toDoFilters::subject).width(24), br,
            getkey("待辦類別", toDoFilters::category).width(24),
            getkey("查詢天數", toDoFilters::days).width(6), br,
            shown("今天日期", toDoFilters::today, [](Screen& screen) { return screen.context().today(); })},
        .find = openToDoItems,
        .followWindow = "newwkmsg",
        .adjustmentWindow = "scr_wkregistry"}).modal();
    // clang-format on
    registry.add("scr_wkregistry", screenAdjustment("調整視窗", {"欄位名稱調整(Screen)", "欄位名稱調整(Screen)"}));
}

} // namespace kevra
