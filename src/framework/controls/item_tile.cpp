#include "framework/controls/item_tile.h"

#include "framework/forms/screen.h"
#include "schema/tables.h"

#include <QtWidgets>

namespace kevra {

ItemTile::ItemTile(Screen& screen, State state) : m_screen(screen), m_state(std::move(state)), m_text(new QLabel)
{
    setFrameStyle(StyledPanel);
    m_text->setTextFormat(Qt::PlainText);
    (new QVBoxLayout(this))->addWidget(m_text);
    screen.enlist(this);
}

void ItemTile::refresh()
{
    QStringList lines;
    if (!m_state.isCompact || !m_state.goodno.isEmpty())
        lines << "貨號:" + m_state.goodno << "貨名:" + m_state.goodname;
    if (!m_state.isFree && !m_state.isCompact) {
        lines << "會員:" + m_state.ctmno + "/" + m_state.ctmname
              << "有效止日:" + formatDate(m_state.validUntil, m_screen.settings().dateFormat());
    }
    m_text->setText(lines.join(u'\n'));

    QPalette colours;
    colours.setColor(QPalette::Window, m_state.colour);
    setPalette(colours);
    setAutoFillBackground(m_state.isFree && !m_state.isCompact);
}

void ItemTile::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_state.goodno.isEmpty() && m_screen.leaveInput())
        m_screen.perform([this] { touched(); });
}

void ItemTile::touched()
{
    const auto done = m_screen.ask(m_state.isFree ? "borrowadd" : "retboradd",
                                   {.arguments = {m_state.goodno, m_state.ctmno, m_state.tradeno}});
    if (!done)
        return;
    State next = m_state;
    next.isFree = !m_state.isFree;
    next.ctmno = next.isFree ? QString() : done->row[Customer];
    next.tradeno = next.isFree ? QString() : done->row[Document];
    next.validUntil = next.isFree ? QDate() : done->row[ValidUntil];
    try {
        next.goodname = m_screen.db().lookup(goods::goodname, goods::goodno == next.goodno);
        next.ctmname = next.isFree ? QString() : m_screen.db().lookup(ctm::ctmname, ctm::ctmno == next.ctmno);
    } catch (const StoreError& error) {
        throw Refusal("無法建立通道,請重新進入系統\n\n" + error.message());
    }
    m_state = std::move(next);
}

} // namespace kevra
