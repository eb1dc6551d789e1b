/*
 * Finds the row that a step or a key asks for with a cursor and hands it to the callback given at
 * construction, which puts it in view. The pointer keeps no row of its own: the caller passes the
 * row shown, and the next one is sought from there. It remembers only whether it stands at an end.
 * show() clears that, move() and standAtLast() set it, and the buttons read it to be enabled or
 * not.
 */
#include "framework/forms/record_pointer.h"

#include "framework/forms/screen.h"

#include <QApplication>

namespace kevra {

RecordPointer::RecordPointer(Screen& screen, const Query& source, std::vector<Column> order, Show show)
    : m_screen(&screen), m_source(source), m_cursor(screen.db(), source, std::move(order)), m_show(std::move(show))
{
}

void RecordPointer::orderBy(std::vector<Column> order)
{
    // The new cursor keeps the source and its filter. Nothing is shown anew, so the row in view
    // stays until the next step is taken from it in the new order.
    m_cursor = Cursor(m_screen->db(), m_source, std::move(order));
}

void RecordPointer::show(const std::optional<Row>& row)
{
    // Cleared with each row shown, so whoever knows that the row is an end must say so after this
    // call, not before.
    m_place = Place::Between;
    m_show(row);
}

void RecordPointer::move(Move step, const Row& shown)
{
    const bool backward = step == Move::First || step == Move::Previous;
    // A new row has no stored neighbours, so a step from it goes straight to an end: Next to the
    // last row, Previous to the first.
    const bool toEnd = step == Move::First || step == Move::Last || shown.isNew();
    const std::optional<Row> neighbour = toEnd      ? std::nullopt
                                         : backward ? m_cursor.previous(shown)
                                                    : m_cursor.next(shown);
    if (neighbour)
        return show(neighbour);

    // Also reached when a stored row has no neighbour. Next on the last of three rows finds none,
    // reads the third again, shows it and gives the message below.
    const std::optional<Row> end = backward ? m_cursor.first() : m_cursor.last();
    Screen& screen = *m_screen;
    if (!end) {
        const MessageKind kind = step == Move::Previous || step == Move::Next ? MessageKind::Exclamation
                                 : screen.settings().english()                ? MessageKind::Stop
                                                                              : MessageKind::Information;
        screen.msgbox(kind, screen.localized("檔內無任何資料", "File without any data"));
        return;
    }
    show(end);
    m_place = backward ? Place::AtFirst : Place::AtLast;
    // Only a Previous or Next that found nothing beyond a stored row gets the beep and the
    // message.
    if (toEnd)
        return;
    screen.refresh();
    QApplication::beep();
    screen.msgbox(MessageKind::Exclamation, backward ? screen.localized("已最上一筆", "The first data")
                                                     : screen.localized("已最後一筆", "Has been for the last data"));
}

void RecordPointer::goTo(const Column& key, const Value& wanted, Move otherwise)
{
    const std::optional<Row> found = m_cursor.find(key == wanted);
    // Where the table has no rows either, this shows none.
    show(found ? found : otherwise == Move::Last ? m_cursor.last() : m_cursor.first());
}

void RecordPointer::goTo(const Column& key, const std::optional<Choice>& choice, Move otherwise)
{
    if (!choice)
        return;
    // A row of another table, or one never stored, cannot be reread here, so its key must do. The
    // key also serves when the chosen row has gone since.
    const bool isOurs = choice->row.table() == &m_cursor.table() && !choice->row.isNew();
    if (const std::optional<Row> row = isOurs ? m_cursor.reread(choice->row) : std::nullopt)
        show(row);
    else
        goTo(key, Value(choice->key), otherwise);
}

void RecordPointer::standAtLast(bool isLast)
{
    m_place = isLast ? Place::AtLast : Place::Between;
}

BarParts RecordPointer::buttons(std::function<void(Move)> move) const
{
    const auto mover = [this, move](const char* caption, Move step) {
        // First and Previous share one end, Next and Last the other, so both buttons of a pair go
        // dim together.
        const Place end = step == Move::First || step == Move::Previous ? Place::AtFirst : Place::AtLast;
        return scmdbtn(caption, [move, step] { move(step); }).whileBrowsing().enabledWhen([this, end] {
            return m_place != end;
        });
    };
    return {
        mover("首筆", Move::First)
            .named("topbtn")
            .key('I')
            .icon("go-first")
            .tip("最前一筆")
            .english(" Top", "Top data"),
        mover("上筆", Move::Previous)
            .named("backbtn")
            .key('J')
            .icon("go-previous")
            .tip("上筆")
            .english("Back", "Back data"),
        mover("下筆", Move::Next).named("nextbtn").key('K').icon("go-next").tip("下筆").english("Next", "Next data"),
        mover("尾筆", Move::Last).named("endbtn").key('L').icon("go-last").tip("最後一筆").english(" End", " End data"),
    };
}

} // namespace kevra
