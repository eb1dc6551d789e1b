/*
 * Draws, orders at and moves the tables of a map where one database row holds a whole area, with
 * its tables in numbered slot fields. A button's key is its slot, except that a merged table is
 * looked up in the area of its main table; order and draw resolve this the same way. The slot has
 * no state field in use here: draw takes a start time to mean dining. Moving copies the values
 * from slot to slot and empties the source.
 */
#include "base/text.h"
#include "frontdesk/menu/menu_tables.h"
#include "frontdesk/menu/table_map.h"

namespace kevra {

namespace {

// Brings an area to the form compared with `areano`: trimmed and cut to a width of 10.
QString areaOf(const QString& text)
{
    return withoutTrailingBlanks(cutToWidth(text.trimmed(), 10));
}

} // namespace

QString QuickTableMap::dining() const
{
    return text(Dining, "Dine In");
}

std::optional<Row> QuickTableMap::areaRow(const QString& area)
{
    return db().first(from(slot_tstable::table).where(slot_tstable::areano == areaOf(area)));
}

// 0 means that no slot holds the number; it must be tested before calling tableSlot, whose range
// is 1 to 25.
int QuickTableMap::slotOf(const Row& area, const QString& number) const
{
    for (int slot = 1; slot <= SlotsPerArea; ++slot) {
        if (area.value(tableSlot(slot).tabno).text().trimmed() == number.trimmed())
            return slot;
    }
    return 0;
}

bool QuickTableMap::order(TableButton& button)
{
    m_state.sourceKey = 0;
    const QString merged = button.mainTable.trimmed();
    QString area = m_state.area.trimmed();
    int slot = button.key;
    if (!merged.isEmpty()) {
        // The area is the first character of the main table's number: for "B12" it is "B", and the
        // slot is the one where this button's own number stands in that row.
        area = merged.left(1);
        const std::optional<Row> row = areaRow(area);
        slot = row ? slotOf(*row, button.number) : 0;
    }

    if (m_options.orderLock && slot > 0) {
        // Remote desktop sessions share one machine name, so there the account tells the stations
        // apart.
        const QString self = (remoteDesktop() ? accountName() : machineName()).trimmed();
        // Only the server's area rows keep who is ordering.
        if (m_data.remote) {
            // The update below also admits a slot already held under this station's own name, so a
            // station does not lock itself out.
            const Column& holderField = tableSlot(slot).opuser;
            const Expr ofArea = slot_tstable::areano == areaOf(area);
            if (const std::optional<Row> row = areaRow(area)) {
                // Taken in one step, so that two stations cannot both find the slot free.
                const bool taken =
                    db().update(ofArea && (Expr(holderField) == "" || Expr(holderField) == self), {{holderField, self}})
                    > 0;
                if (!taken) {
                    const QString holder =
                        db().value(from(slot_tstable::table).select({holderField}).where(ofArea)).text().trimmed();
                    m_host.message("S 目前此桌" + holder + "已在點餐中");
                    m_host.startRefresh();
                    return true;
                }
            }
        }
    }

    const QString time = m_clock().toString("hh:mm");
    if (!merged.isEmpty() && merged != button.number.trimmed())
        orderAt({merged, time, merged.left(1), m_state.login, m_state.addMode});
    else
        orderAt({button.number.trimmed(), time, m_state.area.trimmed(), m_state.login, m_state.addMode});
    draw(button);
    m_host.startRefresh();
    return true;
}

void QuickTableMap::draw(TableButton& button)
{
    QString area = m_state.area;
    int slot = button.key;
    if (!button.mainTable.trimmed().isEmpty()) {
        area = button.mainTable.trimmed().left(1);
        const std::optional<Row> row = areaRow(area);
        slot = row ? slotOf(*row, button.number) : 0;
    }
    const std::optional<Row> row = areaRow(area);
    if (!row || slot < 1)
        return;
    const TableSlot& fields = tableSlot(slot);
    button.mainTable = row->value(fields.btrem).text().trimmed();
    TableFace& face = button.face;
    face.startTime = row->value(fields.ttime).text().trimmed();
    face.state = face.startTime.isEmpty() ? QString() : dining();
    const Decimal amount = row->value(fields.tamo).number();
    // 4 diners and an amount of 560, with no amount decimals, show as "4人$560"; a zero amount
    // leaves only "4人".
    face.diners = QString::number(row->value(fields.tmqty).number().toInt()) + "人";
    if (!amount.isZero())
        face.diners += "$" + amount.toString(m_options.amountDecimals);
    face.ownColour = row->value(fields.tabcolor).number().toInt64();
    if (!face.state.isEmpty())
        face.colour = button.mainTable.isEmpty() ? TableColour::Dining : TableColour::Combined;
    else
        face.colour = face.ownColour > 0 ? TableColour::Own : TableColour::Empty;
    // Without a start time or a result from timeUsed, the face keeps the time it showed before.
    if (!face.startTime.isEmpty()) {
        if (const std::optional<Decimal> used =
                timeUsed(dinedMinutes(face.startTime, m_clock()), (*row)[slot_tstable::usetime]))
            face.timeUsed = used;
    }
}

std::optional<QString> QuickTableMap::sourceRefusal(const TableButton& button)
{
    const QString state = button.face.state.trimmed();
    if (!state.isEmpty() && state != dining())
        return text("W本桌", "WThe table") + state + text(",無法執行換桌作業!", ",can not change table!");
    return std::nullopt;
}

std::optional<QString> QuickTableMap::targetRefusal(const TableButton& button)
{
    if (!button.face.state.trimmed().isEmpty())
        return text("W本桌不是空桌,無法執行換桌作業,請重新點選",
                    "WThis table not empty table,can not perform,please choice another");
    return std::nullopt;
}

void QuickTableMap::moveTable(int sourceKey, const QString& source, const TableButton& target)
{
    const TableSlot& from = tableSlot(sourceKey);
    const TableSlot& to = tableSlot(target.key);
    const Expr sourceArea = slot_tstable::areano == areaOf(source.left(1));
    // `kevra::from` is spelled out because the local `from` hides the function. The row is read
    // before the update that empties the source slot, otherwise the target would receive blanks.
    const std::optional<Row> row = db().first(kevra::from(slot_tstable::table).where(sourceArea).locked());
    if (!row)
        return;
    const Value time = row->value(from.ttime), diners = row->value(from.tmqty), amount = row->value(from.tamo);
    db().update(sourceArea, {{from.ttime, ""}, {from.tmqty, 0}, {from.tamo, 0}});
    db().update(slot_tstable::areano == areaOf(target.number.trimmed().left(1)),
                {{to.ttime, time}, {to.tmqty, diners}, {to.tamo, amount}});
}

void QuickTableMap::clearMovedSource(TableButton& source)
{
    source.frame = TableFrame::None;
    // draw does not touch the time used of a table without a start time, so it is set to zero
    // here.
    source.face.timeUsed = Decimal();
    source.face.state.clear();
}

} // namespace kevra
