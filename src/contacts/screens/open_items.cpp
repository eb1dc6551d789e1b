#include "contacts/screens/open_items.h"

#include "contacts/screens/contact_fields.h"

namespace kevra {

OpenItemsInquiry::OpenItemsInquiry(const Opening& opening, const OpenItems& items)
    : Screen(opening), m_find(items.find), m_followWindow(items.followWindow)
{
    setTitle(items.title);
    m_list = new RowList(*this, items.columns);
    m_list->tint = [urgency = items.urgency](const Row& row) { return contact_fields::urgencyColour(row[urgency]); };
    QObject::connect(m_list, &QAbstractItemView::clicked, [this](const QModelIndex& index) {
        if (index.column() == 0)
            perform([this] { follow(); });
    });
    BarParts bar{scmdbtn("查詢資料", [this] { query(); }).key('Q').icon("edit-find")};
    bar.insert(bar.end(), items.buttons.begin(), items.buttons.end());
    bar.emplace_back(stretch);
    bar.emplace_back(scmdbtn("程式調整", [this, adjustment = items.adjustmentWindow] { ask(adjustment); })
                         .key('A')
                         .icon("configure")
                         .opens(items.adjustmentWindow));
    bar.emplace_back(scmdbtn("結束作業", [this] { dismiss(); }).key('C').icon("application-exit").skipsChecks());
    setBody(Stack{Card(Strip{items.filters, stretch}), m_list, Bar(bar)});
}

void OpenItemsInquiry::query()
{
    m_list->setRows(m_find(record(), context().today()));
}

void OpenItemsInquiry::follow()
{
    const Row* item = m_list->current();
    if (!item)
        return;
    ask(m_followWindow, {.arguments = {"EDI"}, .rows = Rows{*item}});
    query();
}

void storeFollowUp(Screen& screen, const Field<QString>& key, const std::vector<std::pair<Column, Value>>& fields)
{
    if (screen.db().update(key == screen.record()[key], fields) == 0)
        throw Refusal(NotOnFile, Refusal::Tone::Stop);
    screen.inform("處理完成");
    screen.answer();
}

} // namespace kevra
