/*
 * Splits one table of the map into a parent and sub-tables, and puts it together again when the
 * command touches a table already split. The rows carry the state: kvmark 1 marks the parent and
 * its parts, and mpkno holds the parent's key, by which undoSplit finds the group. split checks
 * the parent's row, has the parts laid out in a window, writes them in one transaction and only
 * then draws the buttons through splitDraw. The parent's home place in the tb fields stays
 * unchanged throughout, so undoing can return to it.
 */
#include "base/text.h"
#include "frontdesk/menu/menu_tables.h"
#include "frontdesk/menu/table_map.h"

namespace kevra {

namespace {

QString trimmedText(const Row& row, const Column& field)
{
    return row.value(field).text().trimmed();
}

// The columns come as top, left, width, height, but QRectF takes left before top: top 10, left 20,
// width 80, height 60 gives QRectF(20, 10, 80, 60).
QRectF placeOf(const Row& row, const Column& top, const Column& left, const Column& width, const Column& height)
{
    const auto at = [&](const Column& field) { return row.value(field).number().toDouble(); };
    return {at(left), at(top), at(width), at(height)};
}

QRectF homeOf(const Row& row)
{
    return placeOf(row, tstable::tbtop, tstable::tbleft, tstable::tbwidth, tstable::tbheight);
}

// Either state keeps a split from being undone; split asks this of the touched table, undoSplit of
// the whole group.
bool seated(const QString& state)
{
    return state == Dining || state == AwaitingCheckout;
}

} // namespace

void RestaurantTableMap::split(TableButton& button)
{
    const int parentKey = button.key;
    const Expr parentRow = inArea() && tstable::pkno == parentKey;
    const std::optional<Row> parent = db().first(from(tstable::table).where(parentRow));
    if (!parent) {
        m_host.message("W本桌已撤桌無法執行拆桌作業,請重新選擇");
        return endCommand();
    }
    // tablebind is 1 for a joined table, while a split writes 2 and its undoing 0, so a split
    // table passes here and reaches the kvmark branch.
    if ((*parent)[tstable::tablebind] == 1) {
        m_host.message("W本桌已併桌,無法再執行拆桌作業,請重新選擇");
        return endCommand();
    }
    const QString state = trimmedText(*parent, tstable::nowcond);
    if (state == Reserved) {
        m_host.message("W本桌保留中,無法執行拆桌作業,請重新選擇");
        return endCommand();
    }
    if ((*parent)[tstable::kvmark] == 1) {
        // An unpaid table is no more undone than a dining one.
        if (seated(state)) {
            m_host.message("W本桌" + state + ",無法取消拆桌作業,請重新選擇");
            return endCommand();
        }
        // Each part has the parent's key in mpkno and the parent has its own, so a difference
        // means a sub-table was touched.
        if ((*parent)[tstable::mpkno] != parentKey) {
            m_host.message("W還原拆桌請點選主桌,請重新選擇");
            return; // the next touch may be the parent
        }
        if (!m_host.message("Y確定執行還原拆桌處理?"))
            return endCommand();
        return undoSplit(button, *parent);
    }

    const QString number = trimmedText(*parent, tstable::tableno);
    button.number = number;
    const std::optional<Rows> parts = m_host.splitWindow(number, m_state.area.trimmed(), parentKey);
    m_state.command = TableCommand::Order;
    if (!parts) {
        m_host.message("W放棄拆桌作業");
        return m_host.startRefresh();
    }

    // The parent's new place, the sub-tables and the area's key counter go in together.
    struct Made {
        int key;
        Row row;
        Row work;
    };
    std::vector<Made> made;
    db().transaction([&] {
        made.clear();
        const QString area = withoutTrailingBlanks(cutToWidth(m_state.area, 10));
        // A counter row stays locked until the transaction ends, so two splits in one area can't
        // draw the same keys from it.
        const std::optional<Row> counter = db().first(from(tsarea::table).where(tsarea::areano == area).locked());
        const int last = counter ? (*counter)[tsarea::imaxno] : 0;
        const Decimal lastLine =
            db().value(from(tstable::table).select({maximum(tstable::line_no)}).where(inArea())).number();
        int count = 0;
        for (const Row& work : *parts) {
            // The part that kept the parent's number is the parent itself: its row is updated and
            // it uses up no new key.
            if (trimmedText(work, tstable::tableno) == number) {
                db().update(parentRow, {{tstable::sonmark, 0},
                                        {tstable::kvmark, 1},
                                        {tstable::tablebind, 2},
                                        {tstable::acttop, work[tstable::tbtop]},
                                        {tstable::actleft, work[tstable::tbleft]},
                                        {tstable::actheight, work[tstable::tbheight]},
                                        {tstable::actwidth, work[tstable::tbwidth]},
                                        {tstable::mtableno, number},
                                        {tstable::mpkno, parentKey}});
                // Read again so that splitDraw gets the acting place just written; parent still
                // holds the old values.
                made.push_back({parentKey, *db().first(from(tstable::table).where(parentRow)), work});
                continue;
            }
            ++count;
            Row sub(tstable::table, {{tstable::areano, area},
                                     {tstable::pkno, last + count},
                                     {tstable::line_no, lastLine + count},
                                     {tstable::tableno, trimmedText(work, tstable::tableno)},
                                     {tstable::tbtype, (*parent)[tstable::tbtype]},
                                     {tstable::tbpamt, work[tstable::tbpamt]},
                                     {tstable::tbcolor, (*parent)[tstable::tbcolor]},
                                     {tstable::tbfont, (*parent)[tstable::tbfont]},
                                     {tstable::mpkno, parentKey},
                                     {tstable::mtableno, number},
                                     {tstable::sonmark, 1},
                                     {tstable::kvmark, 1},
                                     {tstable::tablebind, 2},
                                     {tstable::usetime, (*parent)[tstable::usetime]}});
            // A sub-table has no earlier place to return to, so its home and acting places are
            // both the one laid out in the window.
            for (const auto& [home, acting] : {std::pair{tstable::tbtop, tstable::acttop},
                                               {tstable::tbleft, tstable::actleft},
                                               {tstable::tbwidth, tstable::actwidth},
                                               {tstable::tbheight, tstable::actheight}}) {
                sub.set(home, work[home]);
                sub.set(acting, work[home]);
            }
            made.push_back({last + count, db().save(sub), work});
        }
        // A missing counter starts here, so that no key is handed out twice.
        if (count > 0 && counter)
            db().update(tsarea::areano == area, {{tsarea::imaxno, last + count}});
        else if (count > 0)
            db().save(Row(tsarea::table, {{tsarea::areano, area}, {tsarea::imaxno, last + count}}));
    });

    // Buttons are added or moved only after the transaction, so a failed write leaves them where
    // they were.
    for (const Made& part : made) {
        TableButton* shown = m_host.button(part.key);
        splitDraw(shown ? *shown : m_host.addButton(part.key), part.row, *parent, part.work);
    }
    m_host.message("W" + button.number.trimmed() + "拆桌作業完成!");
    m_host.startRefresh();
}

// Key, number and place come from the part's own row, shape, font and meal from the parent,
// usetime and the print mark from the window's row.
void RestaurantTableMap::splitDraw(TableButton& button, const Row& row, const Row& parent, const Row& work)
{
    const bool isParent = row[tstable::pkno] == parent[tstable::pkno];
    button.key = row[tstable::pkno];
    button.number = trimmedText(row, tstable::tableno);
    button.name = button.number;
    button.bind = 2;
    button.layoutEditing = false;
    button.compact = m_options.compactSplitLabels;
    button.place = placeOf(row, tstable::acttop, tstable::actleft, tstable::actwidth, tstable::actheight);
    button.shape = parent[tstable::tbtype];
    button.fontText = trimmedText(parent, tstable::tbfont);
    // The parent keeps its meal; a sub-table starts free.
    Row shown = parent;
    if (!isParent) {
        shown.set(tstable::nowcond, "").set(tstable::intime, "").set(tstable::inpeople, 0).set(tstable::tamount, 0);
        shown.set(tstable::prncond, 0);
    }
    button.face = {};
    drawState(button.face, shown);
    // Without a start time there is nothing to count from, so drawTime is left out.
    if (button.face.startTime.isEmpty()) {
        button.face.timeUsed = Decimal();
        button.face.printed = false;
        return;
    }
    drawTime(button.face, button.face.startTime, work[tstable::usetime]);
    button.face.printed = work[tstable::prncond] == 1;
}

// Expects the parent's button and row, as split has checked them and asked the user. The states
// are read again here under lock, because split looked at the touched table alone and guests may
// have been seated since.
void RestaurantTableMap::undoSplit(TableButton& button, const Row& parent)
{
    const int parentKey = button.key;
    const Expr ofSplit = inArea() && tstable::mpkno == parentKey;
    Rows removed;
    QString refusal;
    db().transaction([&] {
        removed.clear();
        refusal.clear();
        // Descending table numbers decide which table a refusal names: with A1 and A3 both dining,
        // it is A3.
        const Rows tables =
            db().rows(from(tstable::table).where(ofSplit).orderByDescending({tstable::tableno}).locked());
        for (const Row& table : tables) {
            const QString state = trimmedText(table, tstable::nowcond);
            if (seated(state)) {
                refusal = "W桌位" + trimmedText(table, tstable::tableno) + state + "無法取消拆桌!";
                // Leaves before the first write, so a refusal changes no row; the message waits
                // until the transaction is over.
                return;
            }
        }
        db().update(inArea() && tstable::pkno == parentKey, {{tstable::kvmark, 0},
                                                             {tstable::tablebind, 0},
                                                             {tstable::acttop, 0},
                                                             {tstable::actleft, 0},
                                                             {tstable::actheight, 0},
                                                             {tstable::actwidth, 0},
                                                             {tstable::nowcond, ""},
                                                             {tstable::intime, ""},
                                                             {tstable::inpeople, 0},
                                                             {tstable::tamount, 0}});
        for (const Row& table : tables) {
            // The parent matches ofSplit too, since split wrote its own key into its mpkno, and
            // must not be deleted with its parts.
            if (table[tstable::pkno] != parentKey) {
                db().remove(table);
                removed.push_back(table);
            }
        }
    });
    if (!refusal.isEmpty()) {
        m_host.message(refusal);
        return endCommand();
    }

    // The parent stands free in its home place again.
    button.bind = 0;
    button.layoutEditing = false;
    button.compact = false;
    button.number = trimmedText(parent, tstable::tableno);
    button.name = button.number + trimmedText(parent, tstable::tablename);
    button.fontText = trimmedText(parent, tstable::tbfont);
    button.shape = parent[tstable::tbtype];
    // parent was read before the update, but its home place still holds, as neither split nor
    // undoSplit writes it.
    button.place = homeOf(parent);
    button.face = {};
    button.face.diners = "0人";
    button.face.ownColour = parent[tstable::tbcolor].toInt64();
    button.face.colour = button.face.ownColour > 0 ? TableColour::Own : TableColour::Empty;
    button.face.timeUsed = Decimal();
    m_host.startRefresh();
    for (const Row& table : removed) {
        if (m_host.button(table[tstable::pkno]))
            m_host.removeButton(table[tstable::pkno]);
    }
    m_host.message("S桌位併桌已取消完成!");
}

} // namespace kevra
