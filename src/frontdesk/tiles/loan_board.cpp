/*
 * Provides the parts of a loan board: the goods table's columns, a colour reader, the item tile
 * and a plain text cell. The tile is a ready ItemTile that is told which fields hold the loan.
 */
#include "frontdesk/tiles/loan_board.h"

#include <QColor>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kevra {

namespace boardgoods {
// The fields point at table and table lists the fields, so a column added in the header must be
// added here too.
constexpr const Column* columns[] = {&goodno, &goodname, &ctmno, &btradeno, &bedate};
const Table table{"goods", columns};
} // namespace boardgoods

QColor boardColour(QStringView rgb)
{
    const auto parts = rgb.split(u',');
    // Missing parts count as 0 and the others are held to 0 to 255: "300, 20" gives 255, 20, 0.
    const auto part = [&](int n) { return n < parts.size() ? std::clamp(parts[n].trimmed().toInt(), 0, 255) : 0; };
    return QColor(part(0), part(1), part(2));
}

ItemTile* loanBoardTile(Screen& screen, ItemTile::State state)
{
    using namespace boardgoods;
    return new ItemTile(
        screen, std::move(state),
        {.dateCaption = "預計歸還:", .board = ItemTile::LoanFields{goodno, goodname, ctmno, btradeno, bedate}});
}

TextCell::TextCell(const QString& text) : m_text(new QLineEdit(text))
{
    m_text->setReadOnly(true);
    m_text->setFocusPolicy(Qt::NoFocus);
    (new QVBoxLayout(this))->addWidget(m_text);
    layout()->setContentsMargins({});
}

void TextCell::setText(const QString& text)
{
    m_text->setText(text);
}

QString TextCell::text() const
{
    return m_text->text();
}

} // namespace kevra
