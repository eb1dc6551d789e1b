/*
 * Gives the movement screens their common behaviour: looking up the source behind a grid line, and
 * offering a customer's lines for bringing in. A lookup goes through the screen's cache, which the
 * first miss fills for the whole grid at once. Bringing in runs its checks before it touches the
 * grid, so a refusal leaves the lines as they were.
 */
#include "rental/screens/movement_screen.h"

#include <set>

namespace kevra {

Row shownSource(Screen& screen, const Row& line, const SourceLink& link)
{
    const Table& sourceTable = *link.sourceDocument.table;
    const Query wanted = link.one(line);
    if (!screen.cache().remembers(wanted)) {
        const Rows& lines = screen.lines(*link.document.table).rows;
        // The set drops duplicates: three lines that name two documents ask for two numbers in one
        // query.
        std::set<Value> documents;
        for (const Row& each : lines)
            documents.insert(each.value(link.document));
        const Rows sources = screen.db().rows(
            from(sourceTable).where(isOneOf(link.sourceDocument, {documents.begin(), documents.end()})));
        for (const Row& each : lines) {
            const auto found =
                std::ranges::find_if(sources, [&](const Row& source) { return link.matches(source, each); });
            // A line without a source is remembered too, as nullopt; otherwise it would bring back
            // the query each time it is shown.
            screen.cache().remember(link.one(each), found == sources.end() ? std::nullopt : std::optional<Row>(*found));
        }
    }
    return screen.cache().remembered(wanted).value_or(Row(sourceTable));
}

MovementScreen::MovementScreen(const Opening& opening, RecordKind kind, const View& lines)
    : RecordScreen(opening, kind), m_lines(addLines(lines)), m_customer(kind.key.table->namesake(ctm::ctmno))
{
    jumpKey(Qt::Key_F7, ctm::ctmname);
}

bool MovementScreen::mayReplaceLines() const
{
    return m_lines.empty() || m_lines.rows.front()[goods::goodno].isEmpty() || confirm("此明細已有資料，是否重代？");
}

std::optional<Rows> MovementScreen::chooseCustomerLines(Rows (*find)(Database&, const QString&), const QString& window,
                                                        const QString& noneMessage)
{
    if (!isEditing())
        throw Refusal("此功能僅能在新增跟修改狀態下使用。");
    // Gives back nullopt itself, so that a check can show its message and leave in one return.
    const auto backToCustomer = [this](const QString& message) {
        refresh();
        inform(message);
        focusOn(m_customer);
        return std::nullopt;
    };
    const QString customer = record().value(m_customer).text();
    if (customer.isEmpty())
        return backToCustomer("請輸入客戶代號。");
    if (!mayReplaceLines())
        return {};

    // The query runs before the grid is cleared, so an error in it leaves the old lines standing.
    const Rows offered = find(db(), customer);
    m_lines.rows.clear();
    if (offered.empty())
        return backToCustomer(noneMessage);
    refresh();
    return ask(window, {.rows = offered}).value_or(Choice()).rows;
}

void MovementScreen::startNew()
{
    record().set(rtoutp::datadate, context().today());
}

bool MovementScreen::continuesAfterSave(bool wasNew)
{
    return wasNew && confirm("存檔完成,是否繼續");
}

void MovementScreen::reportFailedSave(const QString&, const QString& reason)
{
    reportFailedDelete(reason);
}

bool MovementScreen::confirmDelete()
{
    return confirm(ConfirmDeleteRecord);
}

void MovementScreen::reportFailedDelete(const QString& reason)
{
    msgbox(MessageKind::Information, "存檔不成功,請重存!", reason);
}

} // namespace kevra
