/*
 * Builds a tile from child widgets: a label for the name and read-only boxes for name and price,
 * stacked in a layout. setItem() and setShown() store their values and call refresh(), which sets
 * texts, colour, font and visibility from them, so the children must exist before it runs. A left
 * click hands on the item's trimmed code.
 */
#include "frontdesk/tiles/styled_tile.h"

#include "framework/forms/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace kevra {

namespace {

// The mouse passes through to the tile, which would otherwise miss clicks on the box.
QLineEdit* box()
{
    auto* shown = new QLineEdit;
    shown->setReadOnly(true);
    shown->setFocusPolicy(Qt::NoFocus);
    shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    return shown;
}

} // namespace

StyledTile::StyledTile(std::function<void(const QString& code)> touched)
    : m_touched(std::move(touched)), m_label(new QLabel), m_price(box()), m_name(box())
{
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_designedFont = m_label->font();
    m_price->setAlignment(Qt::AlignRight);
    m_price->setObjectName("price");
    m_name->setObjectName("name");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_name);
    layout->addWidget(m_price);
    refresh();
}

void StyledTile::setItem(StyledItem item, int priceDecimals)
{
    m_item = std::move(item);
    m_priceDecimals = priceDecimals;
    refresh();
}

void StyledTile::setShown(bool picture, bool price)
{
    // The picture setting governs the name box, not the label.
    m_showsName = picture;
    m_showsPrice = price;
    refresh();
}

void StyledTile::refresh()
{
    m_label->setText(m_item.name);
    m_name->setText(m_item.name);
    m_price->setText(m_item.price.toString(m_priceDecimals));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, theme::fromRgbNumber(m_item.colour));
    setPalette(colours);

    const bool filled = !m_item.code.trimmed().isEmpty();
    m_label->setVisible(filled);
    m_price->setVisible(filled && m_showsPrice);
    m_name->setVisible(filled && m_showsName);

    // Starts from the designed font, so a size or face from the last item does not linger; a size
    // text that is no number, or 0, keeps the designed size.
    QFont font = m_designedFont;
    if (const int size = m_item.fontSize.trimmed().toInt(); size > 0)
        font.setPointSize(size);
    if (!m_item.fontFace.trimmed().isEmpty())
        font.setFamily(m_item.fontFace.trimmed());
    m_label->setFont(font);
    setAccessibleName(filled ? m_item.name.trimmed() : "空白");
}

void StyledTile::mouseReleaseEvent(QMouseEvent* event)
{
    const QString code = m_item.code.trimmed();
    // A release outside the tile cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !code.isEmpty())
        m_touched(code);
}

} // namespace kevra
