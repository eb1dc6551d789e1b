/*
 * Draws a sale tile and passes its code on when it is clicked. The host fills shown() and then
 * calls refresh(), which works out the face, the price text and the picture that paintEvent()
 * uses. The name and the code are read straight from shown(), so a change there without refresh()
 * would leave old and new mixed on the tile.
 */
#include "frontdesk/tiles/sale_tile_button.h"

#include "framework/forms/theme.h"

#include <QPainter>

namespace kevra {

SaleTileButton::SaleTileButton(RefreshRule rule, std::function<void(const QString& code)> touched) : m_rule(rule)
{
    QObject::connect(this, &QAbstractButton::clicked, this, [this, touched = std::move(touched)] {
        if (!m_shown.pgoodno.trimmed().isEmpty())
            touched(m_shown.pgoodno);
    });
}

void SaleTileButton::refresh(bool hostShowsPictures, bool hostShowsPrices, int priceDecimals)
{
    // The previous face is an input too, so refreshes build on one another.
    m_face = refreshTile(m_shown, hostShowsPictures, hostShowsPrices, m_face, m_rule);
    m_price = m_shown.pprice.toGrouped(priceDecimals);
    // Loaded here rather than in paintEvent(), so a repaint does not load the picture again.
    m_picture = m_face.picture.isEmpty() ? QPixmap() : QPixmap(m_face.picture);
    const bool filled = !m_shown.pgoodno.trimmed().isEmpty();
    const QString name = m_shown.pgoodname.trimmed();
    showFilled(filled, m_shown.pgoodno.trimmed() + " " + name, name);
}

QSize SaleTileButton::sizeHint() const
{
    return {120, 90};
}

void SaleTileButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF frame = paintFace(painter);

    // From the bottom up: the price box, the name box, and the picture or the name label in what is left.
    const QString name = m_shown.pgoodname.trimmed();
    const qreal band = fontMetrics().height() + 6;
    QRectF rest = frame.adjusted(4, 4, -4, -4);
    // A shown box cuts its band off the bottom of rest, with a gap of 2: from a bottom of 86 and a
    // band of 20 the price gets 66 to 86 and the name 44 to 64. A box not shown takes no height
    // and gets all of rest as its area.
    const auto takeBand = [&](bool shown) {
        QRectF box = rest;
        if (shown) {
            box.setTop(rest.bottom() - band);
            rest.setBottom(box.top() - 2);
        }
        return box;
    };
    const QRectF priceBox = takeBand(m_face.priceShape);
    const QRectF nameBox = takeBand(m_face.nameShape);

    if (m_face.image && !m_picture.isNull())
        painter.drawPixmap(rest.toRect(), m_picture);
    painter.setPen(palette().color(QPalette::WindowText));
    if (m_face.label)
        painter.drawText(rest, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, name);

    struct Box {
        bool shape, text;
        QRectF area;
        QString value;
        bool price;
    };
    for (const Box& box : {Box{m_face.nameShape, m_face.nameText, nameBox, name, false},
                           Box{m_face.priceShape, m_face.priceText, priceBox, m_price, true}}) {
        if (box.shape) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme::ReadOnly);
            painter.drawRoundedRect(box.area, 3, 3);
        }
        if (!box.text)
            continue;
        QFont font = this->font();
        font.setBold(box.price);
        painter.setFont(font);
        painter.setPen(box.price ? theme::Accent : palette().color(QPalette::WindowText));
        const QRectF text = box.area.adjusted(4, 0, -4, 0);
        painter.drawText(text, (box.price ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(box.value, Qt::ElideRight, int(text.width())));
    }
}

} // namespace kevra
