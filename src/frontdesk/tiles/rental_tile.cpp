#include "frontdesk/tiles/rental_tile.h"

#include "framework/forms/screen.h"
#include "framework/forms/theme.h"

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

void RentalTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF frame = paintFace(painter);
    if (!isEnabled())
        return;

    const QRectF inside = frame.adjusted(6, 4, -6, -4);
    QFont priceFont = font();
    priceFont.setBold(true);
    const int priceHeight = QFontMetrics(priceFont).height();
    const QRectF nameArea = inside.adjusted(0, 0, 0, -priceHeight);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(nameArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_item.name.trimmed());
    // The price box shows the list price, 0 too.
    painter.setFont(priceFont);
    painter.setPen(theme::Accent);
    painter.drawText(inside, Qt::AlignRight | Qt::AlignBottom, m_price);
}

} // namespace kevra
