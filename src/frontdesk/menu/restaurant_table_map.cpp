/*
 * Draws, orders at, moves and merges the tables of a map where each table has its own row in
 * tstable. Ordering is the longest path: it checks the staff, the ordering lock and the checkout
 * lock, takes the ordering lock, opens the order screen, releases the lock and draws the button
 * again. Drawing turns the row into the button's face and passes a main table's figures on to the
 * tables merged with it. Choosing tables to merge only collects them in the shared map state.
 */
#include "base/text.h"
#include "frontdesk/menu/menu_tables.h"
#include "frontdesk/menu/table_map.h"

#include <QFileInfo>

namespace kevra {

namespace {

QString trimmedText(const Row& row, const Column& field)
{
    return row.value(field).text().trimmed();
}

// Gives the form in which keys are compared: cut to the width, 10 for an area and 20 for a table
// number, and without trailing blanks. Leading blanks stay.
QString keyText(const QString& text, int width)
{
    return withoutTrailingBlanks(cutToWidth(text, width));
}

} // namespace

RestaurantTableMap::RestaurantTableMap(TableData data, TableMapOptions options, TableMapHost& host,
                                       TableMapState& state, std::function<QDateTime()> clock)
    : TableMap(
        data,
        [&] {
            // Switched off before the base class receives the options, since the messages in this
            // class are in Chinese only.
            options.english = false;
            return std::move(options);
        }(),
        host, state, std::move(clock))
{
}

Expr RestaurantTableMap::inArea() const
{
    return tstable::areano == keyText(m_state.area, 10);
}

std::optional<Row> RestaurantTableMap::tableRow(const QString& number)
{
    return db().first(from(tstable::table).where(inArea() && tstable::tableno == keyText(number, 20)));
}

void RestaurantTableMap::selectInLayout(TableButton& button)
{
    if (std::optional<Row> row = db().first(from(tstable::table).where(inArea() && tstable::pkno == button.key)))
        m_state.layout = std::move(row);
}

bool RestaurantTableMap::order(TableButton& button)
{
    m_state.sourceKey = 0;
    if (button.face.state.trimmed() == Reserved) {
        m_host.message("W本桌保留中,無法執行點餐作業!");
        m_host.startRefresh();
        return true;
    }
    // Drawn again however the order ends, unless a server read failed.
    const auto finish = [&] {
        draw(button);
        m_host.startRefresh();
        return true;
    };

    StaffAnswer staff;
    if (m_options.staffByWindow)
        staff = m_host.confirmStaff(m_options.staffWindowIsClass2);
    else
        staff.staff = db().lookup(psusermark::salesno, psusermark::logno == m_state.login);
    // A blank staff code does not end the method yet: the lock checks below still run and can show
    // their own messages, and a pending lock command is still cleared.
    const bool confirmed = !staff.staff.trimmed().isEmpty();
    if (!confirmed)
        m_host.message("S 請輸入正確的資訊");

    const QString self = station();
    const QString number = button.number.trimmed();
    const Expr thisTable = inArea() && tstable::tableno == keyText(number, 20);
    const std::optional<Row> row = db().first(from(tstable::table).where(thisTable));
    const bool locked = row && (*row)[tstable::opmark] == 1;
    const QString holder = row ? trimmedText(*row, tstable::opuser) : QString();
    bool mayOrder = confirmed;
    // A lock held by this very station does not stop it. The row then counts as locked, so it is
    // not taken again, `taken` stays false and release leaves the lock as it was.
    if (locked && holder != self) {
        m_host.message("S 目前此桌" + holder + "已在點餐中");
        mayOrder = false;
    }

    // The checkout lock is the server's.
    if (m_data.remote) {
        const bool payLocked = row && (*row)[tstable::paylock] == 1;
        // A pending lock command toggles the checkout lock and is spent by this one touch.
        // Unlocking, 1 to 0, goes on to the order; locking, 0 to 1, ends without one. With
        // unconfirmed staff the lock stays as it is, but the command is cleared all the same.
        if (m_state.lockProcessing) {
            if (confirmed) {
                db().update(thisTable, {{tstable::paylock, payLocked ? 0 : 1}});
                m_host.message("S " + number
                               + (payLocked ? "用餐結帳鎖定已解鎖,目前可再加點餐!" : "用餐結帳鎖定,目前無法再加點餐!"));
                mayOrder = mayOrder && payLocked;
            }
            m_state.lockProcessing = false;
        } else if (payLocked) {
            m_host.message("S " + number + "目前此桌用餐結帳鎖定,無法加點餐!");
            mayOrder = false;
        }
    }
    if (!mayOrder)
        return finish();

    if (!staff.shift.trimmed().isEmpty())
        m_state.shift = staff.shift.trimmed();
    // Taken in one step, so that two stations cannot both find the table free.
    bool taken = false;
    if (row && !locked) {
        taken = db().update(thisTable && tstable::opmark != 1, {{tstable::opmark, 1}, {tstable::opuser, self}}) > 0;
        // No row changed means that the table was taken after it was read above, so the holder is
        // read again for the message.
        if (!taken) {
            m_host.message("S 目前此桌" + db().lookup(tstable::opuser, thisTable).trimmed() + "已在點餐中");
            return finish();
        }
    }
    // Gives back only a lock that this call took and that is still in this station's name.
    const auto release = [&] {
        if (taken)
            db().update(thisTable && tstable::opuser == self, {{tstable::opmark, 0}, {tstable::opuser, ""}});
    };
    try {
        orderAt({number, m_clock().toString("hh:mm"), m_state.area.trimmed(), staff.staff, m_state.addMode});
    } catch (...) {
        release(); // the table is not left locked by an order screen that failed
        throw;
    }
    release();
    if (m_options.secondScreen)
        startSecondScreen();
    return finish();
}

void RestaurantTableMap::startSecondScreen()
{
    if (!db().tableNames().contains(scr2_data::table.label()))
        db().createTable(scr2_data::table);
    if (!db().exists(from(scr2_data::table)))
        db().save(Row(scr2_data::table, {{scr2_data::autoexit, -1}}));
    // The -1 of a fresh row lets the first call through, which then writes 1. While the value is 0
    // or more, later calls stop here and start no further program.
    if (db().value(from(scr2_data::table).select({scr2_data::autoexit})).number() >= 0)
        return;
    db().update({}, {{scr2_data::autoexit, 1},
                     {scr2_data::scr_line1, ""},
                     {scr2_data::scr_line2, ""},
                     {scr2_data::scr_line3, ""},
                     {scr2_data::itemcount, 0},
                     {scr2_data::tamount, 0},
                     {scr2_data::cashpay, 0},
                     {scr2_data::retcash, 0}});
    // Never a program of that name in whatever folder is current.
    if (QFileInfo(m_options.secondScreenProgram).isAbsolute())
        m_host.startProgram(m_options.secondScreenProgram);
}

void RestaurantTableMap::drawState(TableFace& face, const Row& row) const
{
    face.state = trimmedText(row, tstable::nowcond);
    face.startTime = trimmedText(row, tstable::intime);
    const Decimal amount = row[tstable::tamount];
    // The surcharge is added for display only and the row keeps the plain amount: 1000 with 10
    // percent shows as 1100. A paid table shows its amount unchanged.
    const Decimal shown =
        face.state == Paid || m_options.surchargePercent.isZero()
            ? amount
            : (amount * (Decimal(100) + m_options.surchargePercent) / Decimal(100)).rounded(m_options.amountDecimals);
    face.diners = QString::number(row[tstable::inpeople]) + "人";
    if (m_options.showsAmount && !amount.isZero())
        face.diners += "$" + shown.toString(m_options.amountDecimals);
    if (row[tstable::prncond] == 1)
        face.printed = true;
    face.ownColour = row[tstable::tbcolor].toInt64();
    if (face.state.isEmpty())
        face.colour = face.ownColour > 0 ? TableColour::Own : TableColour::Empty;
    else if (face.state == Reserved)
        face.colour = TableColour::Reserved;
    else if (face.state == Dining || face.state == AwaitingCheckout)
        face.colour = TableColour::Dining;
    else if (face.state == Paid)
        face.colour = TableColour::Paid;
    else
        face.colour = face.ownColour > 0 ? TableColour::Own : TableColour::Empty;
}

void RestaurantTableMap::drawTime(TableFace& face, const QString& startTime, int diningTime) const
{
    const std::optional<Decimal> used = timeUsed(dinedMinutes(startTime, m_clock()), diningTime);
    if (!used)
        return; // without a dining time the bar and the warnings stay as they were
    face.timeUsed = used;
    // The time used is a share of the dining time, so 90 percent is compared as 0.9. Zero means
    // different things in the two settings: the first warning falls back to a fixed limit, the
    // second is switched off.
    const Decimal first = m_options.firstWarningPercent == 0 ? Decimal::scaled(8, 1)
                                                             : Decimal(m_options.firstWarningPercent) / Decimal(100);
    const Decimal second = Decimal(m_options.secondWarningPercent) / Decimal(100);
    face.firstWarning = *used > first;
    face.secondWarning = !second.isZero() && *used > second;
}

void RestaurantTableMap::draw(TableButton& button)
{
    const std::optional<Row> row = tableRow(button.number.trimmed());
    if (!row)
        return;
    drawState(button.face, *row);
    // A table without a start time stops here, so its time bar, its warnings and the tables merged
    // with it stay as they are.
    if (button.face.startTime.isEmpty())
        return;
    button.face.printed = (*row)[tstable::prncond] == 1;
    drawTime(button.face, button.face.startTime, (*row)[tstable::usetime]);

    if ((*row)[tstable::tablebind] != 1)
        return;
    // The tables merged with it show what it shows.
    const Expr merged = inArea() && tstable::btableno == keyText(button.number.trimmed(), 20);
    // The figures are written to the merged tables' rows first and the rows are then read back, so
    // drawState shows what is stored. Time used and warnings are copied from this button instead
    // of being worked out from each row's own dining time.
    db().update(merged, {{tstable::nowcond, (*row)[tstable::nowcond]},
                         {tstable::tamount, (*row)[tstable::tamount]},
                         {tstable::prncond, (*row)[tstable::prncond]},
                         {tstable::intime, (*row)[tstable::intime]},
                         {tstable::inpeople, (*row)[tstable::inpeople]}});
    for (const Row& joined : db().rows(from(tstable::table).where(merged))) {
        if (TableButton* other = m_host.button(joined[tstable::pkno])) {
            drawState(other->face, joined);
            other->face.timeUsed = button.face.timeUsed;
            other->face.firstWarning = button.face.firstWarning;
            other->face.secondWarning = button.face.secondWarning;
        }
    }
}

// Free, dining and paid tables may move. Any other state, such as reserved, refuses, and so does a
// merged table whatever its state.
std::optional<QString> RestaurantTableMap::sourceRefusal(const TableButton& button)
{
    const QString state = button.face.state.trimmed();
    if (state != Dining && state != Paid && !state.isEmpty())
        return "W本桌" + state + ",無法執行換桌作業!";
    if (button.bind == 1)
        return QString("W本桌已併桌,無法執行換桌作業!");
    return std::nullopt;
}

std::optional<QString> RestaurantTableMap::targetRefusal(const TableButton& button)
{
    if (!button.face.state.trimmed().isEmpty())
        return QString("W本桌不是空桌,無法執行換桌作業,請重新點選");
    if (button.bind == 1)
        return QString("W本桌已併桌,無法執行換桌作業,請重新點選");
    return std::nullopt;
}

void RestaurantTableMap::moveTable(int, const QString& source, const TableButton& target)
{
    // By table number alone, in every area.
    const Expr fromSource = tstable::tableno == keyText(source, 20);
    // Read under lock before the source is emptied, because the values written to the target come
    // from this copy.
    const std::optional<Row> moved = db().first(from(tstable::table).where(fromSource).locked());
    const auto value = [&](const Column& field) { return moved ? moved->value(field) : field.empty(); };
    db().update(fromSource, {{tstable::nowcond, ""},
                             {tstable::intime, ""},
                             {tstable::inpeople, 0},
                             {tstable::tamount, 0},
                             {tstable::btableno, ""},
                             {tstable::prncond, 0},
                             {tstable::savemark, 0}});
    db().update(tstable::tableno == keyText(target.number.trimmed(), 20),
                {{tstable::intime, value(tstable::intime)},
                 {tstable::inpeople, value(tstable::inpeople)},
                 {tstable::tamount, value(tstable::tamount)},
                 {tstable::btableno, value(tstable::btableno)},
                 {tstable::prncond, value(tstable::prncond)},
                 {tstable::nowcond, value(tstable::nowcond)},
                 {tstable::savemark, 0}});
}

void RestaurantTableMap::clearMovedSource(TableButton& source)
{
    source.frame = TableFrame::None;
    // draw leaves the time and the warnings alone when there is no start time, so they are reset
    // here; otherwise the emptied table would keep its old bar.
    source.face.timeUsed = Decimal();
    source.face.firstWarning = source.face.secondWarning = source.face.printed = false;
}

// Finds the table itself and those that name it in `btableno`, all with `tablebind` 1: for a main
// table A1 with A2 and A3 joined, three keys are picked. A key already picked is passed over, and
// a table without a button is still picked.
void RestaurantTableMap::selectMergedTables(const TableButton& button)
{
    const QString number = keyText(button.number.trimmed(), 20);
    for (const Row& row : db().rows(from(tstable::table)
                                        .where(inArea() && tstable::tablebind == 1
                                               && (tstable::btableno == number || tstable::tableno == number))
                                        .orderBy({tstable::line_no}))) {
        const int key = row[tstable::pkno];
        if (m_state.picked.contains(key))
            continue;
        m_state.picked.append(key);
        if (TableButton* other = m_host.button(key))
            other->frame = TableFrame::Selected;
    }
}

bool RestaurantTableMap::otherCommand(TableButton& button)
{
    // Each branch returns true; a command not listed leaves the button as it is.
    switch (m_state.command) {
    case TableCommand::Reserve:
        button.frame = TableFrame::Selected;
        m_state.picked.append(button.key);
        return true;
    case TableCommand::Split:
        split(button);
        return true;
    case TableCommand::Merge:
    case TableCommand::MergeForCheckout:
        merge(button);
        return true;
    default:
        return true;
    }
}

void RestaurantTableMap::merge(TableButton& button)
{
    // The first touch chooses the main table, each later one a table to join to it. A dining table
    // can be the main one but cannot join under Merge, while MergeForCheckout accepts it.
    const bool choosingMain = m_state.mergeMain.trimmed().isEmpty();
    const QString state = button.face.state.trimmed();
    const bool refused = state == Reserved || state == Paid
                         || (!choosingMain && m_state.command == TableCommand::Merge && state == Dining);
    if (refused) {
        m_host.message("W本桌" + state + "無法執行併桌作業,請重新選擇");
        if (choosingMain)
            m_host.startRefresh();
        return;
    }
    // Read afresh, because the table may have been merged or removed since the button was drawn.
    const std::optional<Row> row = db().first(from(tstable::table).where(inArea() && tstable::pkno == button.key));
    if (!row) {
        m_host.message("W本桌已撤桌無法執行併桌作業,請重新選擇");
        return;
    }
    if ((*row)[tstable::tablebind] == 1) {
        m_host.message("W本桌已併桌,無法再執行併桌作業,請重新選擇");
        return;
    }
    // The main table is kept in mergeMain and mergeMainKey and does not enter `picked`; a joining
    // table does. No row is written here.
    if (choosingMain) {
        m_state.mergeMain = trimmedText(*row, tstable::tableno);
        m_state.mergeMainKey = (*row)[tstable::pkno];
        button.frame = TableFrame::Selected;
        return;
    }
    button.frame = TableFrame::Merged;
    m_state.picked.append(button.key);
}

} // namespace kevra
