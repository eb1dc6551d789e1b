/*
 * Shows one item as a few lines of text and turns a click on it into lending or returning. The
 * click opens one of two windows through the screen; once that is completed, lent() or returned()
 * builds a whole new State, which replaces m_state. Neither touches the label: text and background
 * are derived from m_state in refresh() alone.
 */
#include "framework/controls/item_tile.h"

#include "framework/forms/screen.h"
#include "schema/tables.h"

#include <QtWidgets>

namespace kevra {

ItemTile::ItemTile(Screen& screen, State state) : ItemTile(screen, std::move(state), Desk{}) {}

ItemTile::ItemTile(Screen& screen, State state, Desk desk)
    : m_screen(screen), m_state(std::move(state)), m_desk(std::move(desk)), m_text(new QLabel)
{
    setFrameStyle(StyledPanel);
    m_text->setTextFormat(Qt::PlainText);
    (new QVBoxLayout(this))->addWidget(m_text);
    screen.enlist(this);
}

void ItemTile::refresh()
{
    QStringList lines;
    // A compact tile without an item number stays blank, while a full one shows its captions even
    // with nothing after them.
    if (!m_state.isCompact || !m_state.goodno.isEmpty())
        lines << "貨號:" + m_state.goodno << "貨名:" + m_state.goodname;
    if (!m_state.isFree && !m_state.isCompact) {
        lines << "會員:" + m_state.ctmno.trimmed() + "/" + m_state.ctmname.trimmed()
              << m_desk.dateCaption + formatDate(m_state.validUntil, m_screen.settings().dateFormat());
    }
    m_text->setText(lines.join(u'\n'));

    QPalette colours;
    colours.setColor(QPalette::Window, m_state.colour);
    setPalette(colours);
    // The palette's colour shows only where the background is filled, so a lent or compact tile
    // keeps its parent's background whatever m_state.colour says.
    setAutoFillBackground(m_state.isFree && !m_state.isCompact);
}

void ItemTile::mouseReleaseEvent(QMouseEvent*)
{
    // The item number is tested first, so a click on an empty tile does not even make the screen
    // leave its input.
    if (!m_state.goodno.isEmpty() && m_screen.leaveInput())
        m_screen.perform([this] { touched(); });
}

void ItemTile::touched()
{
    const auto done = m_screen.ask(m_state.isFree ? "borrowadd" : "retboradd",
                                   {.arguments = {m_state.goodno, m_state.ctmno, m_state.tradeno}});
    if (!done)
        return;
    try {
        // The new state is complete before it is assigned, so a StoreError from a lookup leaves
        // the tile as it was, although the window has already answered.
        m_state = m_state.isFree ? lent(done->row) : returned();
    } catch (const StoreError& error) {
        throw Refusal("無法建立通道,請重新進入系統\n\n" + error.message());
    }
}

ItemTile::State ItemTile::lent(const Row& answer) const
{
    State next = m_state;
    next.isFree = false;
    Database& db = m_screen.db();
    if (const auto& board = m_desk.board) {
        // An item missing from the board keeps its member and document but not a date that nobody set.
        next.validUntil = {};
        // On a board the window's answer is not used: the loan is read back from the board's own
        // row.
        if (const auto item = db.first(Query(*board->goodno.table).where(board->goodno == next.goodno))) {
            next.ctmno = (*item)[board->ctmno];
            next.tradeno = (*item)[board->btradeno];
            next.validUntil = (*item)[board->bedate];
            next.goodname = (*item)[board->goodname];
        }
    } else {
        next.ctmno = answer[Customer];
        next.tradeno = answer[Document];
        next.validUntil = answer[ValidUntil];
        next.goodname = db.lookup(goods::goodname, goods::goodno == next.goodno);
    }
    // This waits for both branches, since either may have changed ctmno.
    next.ctmname = db.lookup(ctm::ctmname, ctm::ctmno == next.ctmno);
    return next;
}

ItemTile::State ItemTile::returned() const
{
    State next = m_state;
    next.isFree = true;
    next.ctmno.clear();
    next.ctmname.clear();
    next.tradeno.clear();
    next.validUntil = {};
    // The desk reads the name anew; a board keeps what it shows.
    if (!m_desk.board)
        next.goodname = m_screen.db().lookup(goods::goodname, goods::goodno == next.goodno);
    return next;
}

} // namespace kevra
