/*
 * Windows and helpers that let the user pick one row, which goes back to the caller together with
 * a key. ListWindow is the common base: its list and its OK button both end in choose(), which
 * turns the current row into the answer. BrowseWindow adds a strip whose two boxes write to the
 * record, and sort() and quickFind() read them from there. InquiryWindow shows no list itself:
 * inquire() takes a typed key as it is, or else listFound() searches and, if need be, opens a pick
 * window on the result.
 */
#include "framework/pickers/pickers.h"

namespace kevra {

namespace {

constexpr auto SortField = intField("sort");
constexpr auto SoughtText = textField("sought", 60);

// The sort box counts from 1 and starts at 1, so sort() finds a usable choice in the record when
// opened() calls it before the user has touched anything.
Item sortAndFind(const Browse& browse, Hook sort, Hook find)
{
    QStringList captions;
    for (const auto& [caption, field] : browse.sorts)
        captions << caption;
    return Strip{combo("排序欄位", SortField, captions).initially(1).onChange(std::move(sort)),
                 getkey(browse.findCaption, SoughtText).width(24).onLeave(std::move(find))};
}

std::optional<Choice> listFound(Screen& screen, const Row& criteria, const Inquiry& inquiry)
{
    const Query found = inquiry.find(screen, criteria);
    if (inquiry.skipsEmptyList && !screen.db().exists(found))
        return {};
    // Two rows are enough to tell none, one and several apart, so a large result is not read in
    // full. When the short list is not skipped, nothing is fetched here and the pick window gets
    // the query itself.
    const Rows few = inquiry.skipsShortList ? screen.db().rows(found.limit(2)) : Rows();
    if (!inquiry.skipsShortList || few.size() > 1)
        return screen.ask(inquiry.pickWindow, {.rows = found});
    if (few.empty())
        return {};
    const Row& only = few.front();
    // A found row may lack the key column, since the query chooses its own columns; its first
    // value then serves as the key.
    return Choice{(inquiry.key && only.has(*inquiry.key) ? only.value(*inquiry.key) : only.at(0)).text(), only};
}

std::optional<Choice> inquire(Screen& screen, const Row& criteria, const Inquiry& inquiry)
{
    // This answer carries only a key: its row stays empty, unlike that of a choice made through
    // the search.
    if (inquiry.key && !criteria.value(*inquiry.key).isEmpty())
        return Choice{criteria.value(*inquiry.key).text()};
    const std::optional<Choice> choice = listFound(screen, criteria, inquiry);
    // Choice{} is an answer with a blank key, while an empty optional means that the criteria led
    // to no answer.
    return choice || !inquiry.answersBlankWithoutChoice ? choice : Choice{};
}

} // namespace

// `columns` must have at least one entry even when a key is given, because the default for
// value_or is worked out first.
ListWindow::ListWindow(const Opening& opening, const QString& title, const std::vector<Entry>& columns,
                       const std::optional<Column>& key, const Item& above)
    : Screen(opening), m_list(new RowList(*this, columns)), m_key(key.value_or(columns.front().column))
{
    setTitle(title);
    m_list->activated = [this](const Row&) { choose(); };
    setBody(Stack{above, m_list, okCancel([this] { choose(); })});
}

ListWindow::ListWindow(const Opening& opening, const Seek& seek)
    : ListWindow(opening, seek.title, seek.columns, seek.key)
{
    m_answersBlank = true;
    m_list->activeCells = seek.pickingCells;
    m_list->setRows(seek.view->query(argument(0)).where(seek.filter));
}

// What the request carries goes before the pick's own query. With neither, the list is left
// without rows.
ListWindow::ListWindow(const Opening& opening, const Pick& pick)
    : ListWindow(opening, pick.title, pick.columns, pick.key)
{
    m_list->activeCells = pick.pickingCells;
    if (const auto* rows = std::get_if<Rows>(&request().rows))
        m_list->setRows(*rows);
    else if (const auto* query = std::get_if<Query>(&request().rows))
        m_list->setRows(*query);
    else if (pick.rows)
        m_list->setRows(*pick.rows);
}

void ListWindow::takeFocus()
{
    m_list->setFocus();
}

// With no current row, a Seek window still answers, with a blank choice, while the other list
// windows close as if cancelled.
void ListWindow::choose()
{
    if (const Row* row = m_list->current())
        answer({row->value(m_key).text(), *row});
    else if (m_answersBlank)
        answer();
    else
        dismiss();
}

// The hooks capture `this` before m_browse exists, so they must not run until construction is
// over.
BrowseWindow::BrowseWindow(const Opening& opening, const Browse& browse)
    : ListWindow(opening, browse.title, browse.columns, browse.key,
                 sortAndFind(
                     browse, [this] { sort(); }, [this] { quickFind(); })),
      m_browse(browse)
{
    m_list->activeCells = browse.pickingCells;
    if (const auto* query = std::get_if<Query>(&request().rows))
        m_browse.rows = *query;
}

// Rebuilds the source for the chosen field: choice 2 takes sorts[1]. A listed column lends its own
// expression and text form, but a computed one is replaced by the plain field. A field that is not
// listed marks column 0.
void BrowseWindow::sort()
{
    const Column& field = m_browse.sorts[record()[SortField] - 1].second;
    const std::vector<Entry>& columns = m_list->columns();
    const auto found = std::ranges::find_if(columns, [&](const Entry& entry) { return entry.column.is(field); });
    const Entry entry = found == columns.end() || found->options.computed ? Entry({}, field) : *found;
    m_sortColumn = found == columns.end() ? 0 : int(found - columns.begin());

    auto rows = std::make_unique<SortedRows>(db(), m_browse.rows, entry.expression(),
                                             [&](const Value& value) { return entry.textOf(value, settings()); });
    // m_rows does not own the rows. It has to be taken before the move, and each sort replaces it
    // along with the source, so quickFind() searches the order now on show.
    m_rows = rows.get();
    m_list->markColumn(m_sortColumn);
    m_list->setSource(std::move(rows));
    m_list->setFocus();
}

// Needs a sort() to have run, which opened() sees to. A blank text leads back to the first row.
void BrowseWindow::quickFind()
{
    const QString sought = record()[SoughtText].trimmed();
    m_list->setCurrent(sought.isEmpty() ? 0 : m_rows->seek(sought), m_sortColumn);
    m_list->scrollTo(m_list->currentIndex(), QAbstractItemView::PositionAtTop);
}

InquiryWindow::InquiryWindow(const Opening& opening, const Inquiry& inquiry)
    : PromptWindow(opening, {inquiry.title, inquiry.criteria,
                             [inquiry](Screen& screen, Row& criteria) { return inquire(screen, criteria, inquiry); }})
{
}

// A field that the row does not have counts as empty, and with no fields at all the condition is
// true.
Condition allBlank(std::vector<Column> fields)
{
    return [fields = std::move(fields)](const Row& row) {
        return std::ranges::all_of(fields,
                                   [&](const Column& field) { return !row.has(field) || row.value(field).isEmpty(); });
    };
}

Condition allBlankBut(const std::vector<Column>& criteria, const Column& kept)
{
    std::vector<Column> others = criteria;
    std::erase_if(others, [&](const Column& field) { return field.is(kept); });
    return allBlank(std::move(others));
}

Row typedDocument(Screen& screen, const Column& key, const Value& number)
{
    const std::optional<Row> found = screen.db().find(key, number);
    if (!found)
        screen.msgbox(MessageKind::Refused, screen.localized(NotOnFile, "Numbers are not file"));
    return found.value_or(Row(*key.table));
}

} // namespace kevra
