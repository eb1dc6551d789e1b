#include "frontdesk/tiles/rental_tile.h"

#include "framework/forms/screen.h"
#include "framework/forms/theme.h"
#include "framework/touch/fitted_text.h"

#include <QPainter>

namespace kevra {

RentalTile::RentalTile(Screen& screen, std::function<void()> touched) : m_screen(screen)
{
    QObject::connect(this, &QAbstractButton::clicked, this, [this, touched = std::move(touched)] {
        // A code still being typed is entered before the tile's item.
        if (m_screen.leaveInput())
            m_screen.perform(touched);
    });
}

void RentalTile::setItem(TileItem item, int priceDecimals)
{
    m_item = std::move(item);
    m_price = m_item.price.toGrouped(priceDecimals);
    const bool filled = !m_item.code.trimmed().isEmpty();
    setText(filled ? m_item.name.trimmed() : QString());
    showFilled(filled, m_item.code + " " + m_item.name.trimmed(), m_item.name.trimmed());
}

QSize RentalTile::sizeHint() const
{
    return {120, 60};
}

RentalTile::NameBox RentalTile::nameBox() const
{
    // Inside the face that paintFace() draws.
    const QRectF inside = QRectF(rect()).adjusted(1, 1, -1, -1).adjusted(6, 4, -6, -4);
    QFont priceFont = font();
    priceFont.setBold(true);
    const QRectF area = inside.adjusted(0, 0, 0, -QFontMetrics(priceFont).height());
    // Smaller where it must be, so that a name that ends in a model code keeps it on a small display.
    return {fittingFont(font(), m_item.name.trimmed(), area.width(), area.height()), area};
}

QStringList RentalTile::nameLines() const
{
    const NameBox name = nameBox();
    return fittedLines(name.font, m_item.name.trimmed(), name.box.width(), name.box.height());
}

void RentalTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF frame = paintFace(painter);
    if (!isEnabled())
        return;

    const QRectF inside = frame.adjusted(6, 4, -6, -4);
    const NameBox name = nameBox();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(name.font);
    drawFittedText(painter, name.box, Qt::AlignLeft | Qt::AlignTop, m_item.name.trimmed());
    // The price box shows the list price, 0 too.
    QFont priceFont = font();
    priceFont.setBold(true);
    painter.setFont(priceFont);
    painter.setPen(theme::Accent);
    painter.drawText(inside, Qt::AlignRight | Qt::AlignBottom, m_price);
}

} // namespace kevra
