/*
 * Shows how many of each item can be rented out over a span of days and adds the ticked items to
 * the cashier's sale. query() fills m_rows from the criteria, the list shows these rows and lets
 * the user tick them, and choose() passes the ticked ones to addLookAheadLines with the cashier's
 * record and lines. The printout uses the same m_rows, so it shows the last query and not criteria
 * changed since. Opened without a cashier, the window still queries and prints, but choosing adds
 * no lines.
 */
#include "framework/forms/class_boxes.h"
#include "framework/forms/commands.h"
#include "framework/forms/list_moves.h"
#include "framework/screens.h"
#include "frontdesk/rules/availability_lookahead.h"
#include "frontdesk/screens/screens.h"

namespace kevra {

namespace {

using namespace lookahead;

constexpr auto itemCode = goods::goodno.as("lcGoodno");
constexpr auto nameText = textField("lcGoodname", 98);

Entry quantityOf(const QString& caption, const Column& field)
{
    return shown(caption, field).mask(Mask::Quantity);
}

/// Made before the window, whose list shows them.
struct LookAheadRows {
    // Kept in a base class listed before ReportScreen, since bases are built in that order and
    // body() already binds the list to these rows. As a plain member they would not exist yet at
    // that point.
    Rows m_rows;
};

/// `gqtysr`: what each item can rent out on the days ahead; the ticked rows become lines of the cashier's sale.
/// The sale's lines and line counter are the cashier's, which stores them when it checks out.
class LookAheadWindow : private LookAheadRows, public ReportScreen {
public:
    explicit LookAheadWindow(const Opening& opening)
        : ReportScreen(opening,
                       {.title = "預查庫存可用數",
                        .criteria = body(*this),
                        // Every row as it stands, ticked or not; an empty list prints nothing, and says nothing.
                        .build =
                            [this](Context&, const Row&) {
                                // Reads m_rows when the report is built, not when the window is
                                // made, so the ticks and the latest query are included.
                                return Report{"rpgqtysr", m_rows};
                            },
                        .isSilentWhenEmpty = true}),
          m_cashier(opening.opener)
    {
        // The window's own bar already has a button to leave by.
        button("exitbtn").command().visible(false);
        // A user who may not adjust the cashier may not adjust what it opens either.
        const bool adjustable = !m_cashier || m_cashier->rights().allows(Right::Adjust);
        // Two conditions must hold: the cashier, if there is one, grants the right to adjust, and
        // the settings do not hide the button.
        button("prgsetbtn").command().visible(adjustable && !settings().hidesAdjustButton());
    }

private:
    // Stated before the window is made, so they only hand it on to what runs later.
    static Item body(LookAheadWindow& window)
    {
        // The three class boxes are placed one by one, the top class ending one line and the other
        // two sharing the next.
        const auto [top, middle, sub] = classBoxes(criterion::classes, ParentClass::WholeCode, "  ");
        // clang-format off
        return Stack{
            Form{fgetkey("品項代號", itemCode).lookup(goods::goodno).search("seekgood")
                     .button("...", "按此鈕可查詢品項", [&window] { window.queryItem(); }),
                 shown("品項名稱", goods::goodname).by(goods::goodno, itemCode).width(24), br,
                 getkey("品項名稱", nameText).width(24), top, br,
                 middle, sub, br,
                 range(getkey("查詢起日 從", criterion::period.first).today().readOnly(),
                       getkey("至", criterion::period.last).today().button("日曆", "按此鈕可選擇日期", [&window] { window.pickLastDay(); }))},
            xbrowse(window.m_rows, {shown("品項代號", goodno), shown("品項名稱", goodname).width(20),
                             shown("品項規格", spec).width(12), shown("預計歸還日", pretdate),
                             quantityOf("目前庫存數", quantity), quantityOf("借出未還數", brqty),
                             quantityOf("預估可租數", tradeqty), chkbox("選入", selmk),
                             shown("最近租賃起日", lastout), shown("最近租賃迄日", lastin)})
                .visibleRows(12),
            Bar(buttons(window))};
        // clang-format on
    }

    static BarParts buttons(LookAheadWindow& window)
    {
        BarParts parts{scmdbtn("查詢", [&window] { window.query(); }).key('Q').icon("edit-find"),
                       scmdbtn("清除", [&window] { window.m_rows.clear(); }).key('D').icon("edit-clear-all"), br};
        // The list is fetched through a function at the time a button is pressed, because the grid
        // does not exist while the bar is being put together.
        for (Command& move : listMoves([&window] { return &window.grid().list(); }))
            parts.emplace_back(std::move(move));
        parts.emplace_back(stretch);
        parts.emplace_back(scmdbtn("選  取", [&window] { window.choose(); }).key('S').icon("dialog-ok"));
        parts.emplace_back(
            scmdbtn("結   束", [&window] { window.dismiss(); }).key('C').icon("application-exit").skipsChecks());
        return parts;
    }

    void queryItem()
    {
        const std::optional<Choice> answer = ask("goodsfmt");
        // Leaving the item query without an answer clears the code, and the cursor then stays in
        // this box. With a code, focus moves on from it.
        record().set(itemCode, answer ? answer->key.trimmed() : QString());
        focusOn(itemCode);
        if (!record()[itemCode].isEmpty())
            moveFocus(true);
    }

    void pickLastDay()
    {
        // The calendar opens on the present last day, which is kept if nothing is picked. The
        // first day is read-only and starts as today.
        if (const std::optional<Choice> picked = ask("calendar", {.arguments = {record()[criterion::period.last]}}))
            record().set(criterion::period.last, Value(picked->key).date());
    }

    void query()
    {
        const Row& criteria = record();
        const ClassBoxes& classes = criterion::classes;
        // Replaces the whole list, so ticks from an earlier query are lost. Texts are trimmed so
        // that a box holding only blanks counts as empty.
        m_rows = lookAhead(db(), {.item = criteria[itemCode].trimmed(),
                                  .kind = criteria[classes.top].trimmed(),
                                  .middleKind = criteria[classes.middle].trimmed(),
                                  .subKind = criteria[classes.sub].trimmed(),
                                  .name = criteria[nameText].trimmed(),
                                  .first = criteria[criterion::period.first],
                                  .last = criteria[criterion::period.last]});
        // There is a first row to move to only when the query found something.
        if (!m_rows.empty())
            grid().setCurrent(0);
    }

    void choose()
    {
        Rows chosen = m_rows;
        // Works on a copy, so the rows behind the visible list stay as they are. Of five rows with
        // two ticked, two remain here.
        std::erase_if(chosen, [](const Row& row) { return row[selmk] != 1; });
        // This check comes before the sale is touched: with no row ticked, the refusal leaves the
        // sale unchanged and the window open.
        if (chosen.empty())
            throw Refusal("無選取資料!");
        if (m_cashier)
            addLookAheadLines(context(), m_cashier->record(), m_cashier->lines(rentitem::table), chosen);
        answer();
    }

    Screen* m_cashier;
};

} // namespace

void registerLookAheadWindow(Registry& registry)
{
    registry.add<LookAheadWindow>("gqtysr").modal();
    // The name must match the one given to Report above, so that the adjustment concerns this
    // printout.
    registry.add("scr_gqtysr", printAdjustment("調整處理視窗", "rpgqtysr"));
}

} // namespace kevra
