/*
 * Carries what the counter's lists have in common: the customer criterion, the row list with its
 * buttons, and actions bound to columns. A derived class calls `setList` in its constructor, adds
 * actions with `onColumn`, and loads rows through `showRows` or `showFound`. `m_list` is null
 * until `setList` has run, so nothing may touch the rows before that.
 */
#include "reports/screens/counter_list.h"

#include "framework/forms/commands.h"
#include "framework/forms/list_moves.h"
#include "framework/screens.h"
#include "reports/reports/nothing_found.h"

namespace kevra {

namespace {

constexpr auto firstDay = dateField("ldBdate");
constexpr auto lastDay = dateField("ldEdate");

} // namespace

CounterList::CounterList(const Opening& opening, const QString& title) : Screen(opening)
{
    setTitle(title);
    // Set during construction, so the code is in the record before `opened` runs a first query.
    record().put(customer, argument(0));
}

void CounterList::setList(const Item& criteria, std::vector<Entry> columns, Clearing clearing)
{
    m_list = new RowList(*this, std::move(columns));
    m_list->activated = [this](const Row& row) {
        // The column of the current cell decides what happens. Actions are looked up at the moment
        // of activation, so `onColumn` may be called after `setList`.
        const Column& clicked = m_list->columns()[m_list->currentIndex().column()].column;
        for (const auto& [field, action] : m_actions) {
            if (field.is(clicked))
                action(row);
        }
    };
    setBody(Stack{Card(Strip{criteria, stretch}), m_list, buttons(clearing)});
}

Item CounterList::buttons(Clearing clearing)
{
    const auto clear = [this] { m_list->setRows(Rows()); };
    BarParts parts{scmdbtn("查詢", [this] { query(); }).key('Q').icon("edit-find"),
                   scmdbtn("清除", clear).key('D').icon("edit-clear-all").visible(clearing == Clearing::Offered), br};
    for (Command& move : listMoves([this] { return m_list; }))
        parts.emplace_back(std::move(move));
    parts.emplace_back(stretch);
    parts.emplace_back(scmdbtn("結   束", [this] { dismiss(); }).key('C').icon("application-exit").skipsChecks());
    return Bar(std::move(parts));
}

void CounterList::takeFocus()
{
    // With rows present the keyboard can move through them at once; otherwise the user starts at
    // the criteria.
    if (m_list->rowCount() > 0)
        m_list->setFocus();
    else
        Screen::takeFocus();
}

void CounterList::onColumn(const Column& field, std::function<void(const Row&)> action)
{
    m_actions.emplace_back(field, std::move(action));
}

bool CounterList::openDocument(const QString& window, Cell cell, const QString& number)
{
    // The result comes from the user's rights, not from what the window answered.
    ask(window, {.arguments = {number}, .cell = cell});
    return context().rights(cell).allows(Right::Access);
}

void CounterList::showRows(const Query& query)
{
    // Only the rows of all customers take long enough to say so.
    if (record()[customer].isEmpty())
        status("資料整理中,請稍後!....");
    m_list->setSource(std::make_unique<CountedRows>(db(), query));
    clearStatus();
}

void CounterList::showFound(const Query& query)
{
    // A separate query asks first, before the source is replaced, which is how the old rows
    // survive a refusal.
    if (!db().exists(query))
        throw nothingFound();
    showRows(query);
}

Entry CounterList::itemBox() const
{
    return fgetkey("品項代號", item).lookup(goods::goodno).search("seekgood");
}

Item CounterList::periodBoxes(const QString& caption) const
{
    return pchoice_x(caption, firstDay, lastDay);
}

ListPeriod CounterList::period() const
{
    // Reads the same two fields that `periodBoxes` binds.
    return {record()[firstDay], record()[lastDay]};
}

} // namespace kevra
