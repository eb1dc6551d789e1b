/*
 * Carries out a touch on a table for both kinds of map. touch turns away paid tables, handles
 * layout editing, and otherwise stops the refresh and runs the command held in TableMapState; what
 * differs between the maps goes through virtual methods. The state outlives the touch, which lets
 * a change of table take its source from one touch and its target from the next. endCommand
 * returns to ordering and starts the refresh again.
 */
#include "frontdesk/menu/table_map.h"

#include "base/text.h"
#include "framework/touch/paged_panel.h"
#include "frontdesk/menu/menu_tables.h"
#include "platform/desktop.h"
#include "platform/workstation.h"

#include <QScopeGuard>

namespace kevra {

int dinedMinutes(const QString& startTime, const QDateTime& now)
{
    const QTime start = QTime::fromString(startTime.trimmed(), "hh:mm");
    if (!start.isValid())
        return 0;
    QDateTime began(now.date(), start);
    // A start of 23:50 seen at 00:10 lies ahead of now; going a day back makes it 20 minutes.
    if (began > now)
        began = began.addDays(-1);
    return int(began.secsTo(now) / 60);
}

std::optional<Decimal> timeUsed(int minutes, int diningTime)
{
    if (diningTime <= 0)
        return std::nullopt;
    // 100 minutes of 90 give 1.1111, so an overrun shows as more than 1. The check above also
    // keeps a 0 out of the division.
    return (Decimal(minutes) / Decimal(diningTime)).abs().truncated(4);
}

TableMap::TableMap(TableData data, TableMapOptions options, TableMapHost& host, TableMapState& state,
                   std::function<QDateTime()> clock)
    : machineName([] { return kevra::machineName(); }), accountName([] { return osUserName(); }),
      remoteDesktop([] { return ISTS(); }), m_data(data), m_options(std::move(options)), m_host(host), m_state(state),
      m_clock(std::move(clock))
{
}

QString TableMap::station() const
{
    return (m_options.stationIsMachine ? machineName() : runId()).trimmed();
}

QString TableMap::text(const char* chinese, const char* english) const
{
    return QString::fromUtf8(m_options.english ? english : chinese);
}

bool TableMap::touch(TableButton& button)
{
    // Clear is let through because a paid table has to be cleared before it can take another
    // order. The check comes before layout editing, so it holds there too.
    if (button.face.state.trimmed() == Paid && m_state.command != TableCommand::Clear) {
        m_host.message("S  請先清桌後,再行點餐!");
        return false;
    }
    if (button.layoutEditing) {
        if (m_state.layoutMoving)
            return true;
        // A key of 0 means nothing is selected; the button is looked up by key because it may have
        // left the map.
        if (TableButton* before = m_state.selectedInLayout ? m_host.button(m_state.selectedInLayout) : nullptr)
            before->frame = TableFrame::None;
        if (readFailed([&] { selectInLayout(button); }))
            return false;
        button.frame = TableFrame::Layout;
        m_state.selectedInLayout = button.key;
        return true;
    }
    // Stays stopped while a change of table waits for its target, until endCommand.
    m_host.stopRefresh();
    bool done = true;
    if (readFailed([&] {
            switch (m_state.command) {
            case TableCommand::Order:
                done = order(button);
                break;
            case TableCommand::Clear:
                clearSelection(button);
                break;
            case TableCommand::ChangeTable:
                changeTable(button);
                break;
            default:
                done = otherCommand(button);
            }
        }))
        return false;
    return done;
}

bool TableMap::otherCommand(TableButton&)
{
    return true;
}

void TableMap::endCommand(bool keepSource)
{
    m_state.command = TableCommand::Order;
    if (!keepSource) {
        m_state.sourceKey = 0;
        m_state.sourceOrder.clear();
        m_state.sourceTable.clear();
    }
    m_host.startRefresh();
}

bool TableMap::readFailed(const std::function<void()>& read)
{
    return serverReadFailed(m_data.remote, read, [this](const QString& text) { m_host.message("S " + text); });
}

void TableMap::clearSelection(TableButton& button)
{
    button.frame = TableFrame::Selected;
    // A second touch keeps the frame but must not enter the key twice.
    if (m_state.picked.contains(button.key)) {
        m_host.message(
            text("W本桌已選入,不必重覆選取", "WThis table has been selected,do not have to repeat the selected"));
        return;
    }
    m_state.picked.append(button.key);
    if (button.bind == 1)
        selectMergedTables(button);
}

void TableMap::changeTable(TableButton& button)
{
    const QString number = button.number.trimmed();
    // sourceKey 0 marks the first touch, which picks the source; the next one is the target.
    if (m_state.sourceKey == 0) {
        if (const std::optional<QString> refusal = sourceRefusal(button)) {
            m_host.message(*refusal);
            return endCommand();
        }
        const QString order =
            db().lookup(toutp::tradeno, toutp::deskno == withoutTrailingBlanks(cutToWidth(number, 20))).trimmed();
        if (order.isEmpty()) {
            m_host.message(text("W本桌無點餐資料,不須執行換桌作業!",
                                "WThis table without order item,not required to perform change table!"));
            return endCommand();
        }
        m_state.sourceKey = button.key;
        m_state.sourceOrder = order;
        m_state.sourceTable = number;
        button.frame = TableFrame::Selected;
        return;
    }

    // A refused target ends the command but keeps the source, so that the change started again takes its first
    // touch as the target.
    if (const std::optional<QString> refusal = targetRefusal(button)) {
        m_host.message(*refusal);
        return endCommand(true);
    }
    // Past the question the command ends whatever the answer, and forgets its source.
    const auto ends = qScopeGuard([this] { endCommand(); });
    if (!m_host.message(text("Y確定換桌至", "YChange table to ") + number + "?"))
        return;
    const QString source = m_state.sourceTable;
    const int sourceKey = m_state.sourceKey;
    // One transaction, so that the order's table number and the table values move together or not
    // at all.
    db().transaction([&] {
        db().update(toutp::tradeno == m_state.sourceOrder, {{toutp::deskno, number}});
        moveTable(sourceKey, source, button);
    });
    m_host.message(text("S換桌完成!", "SIn other tables to complete!"));
    // The old button is cleared when both numbers start with the same character, as A03 and A12
    // do, and it is still on the map.
    if (source.left(1) == number.left(1)) {
        if (TableButton* moved = m_host.button(sourceKey))
            clearMovedSource(*moved);
    }
}

void TableMap::orderAt(const OrderOpening& opening)
{
    m_host.openOrder(opening);
    // openOrder returns when the order screen closes, so the add mode lasts for one order.
    m_state.addMode = false;
}

} // namespace kevra
