/*
 * Draws a goods tile with a name, one figure and a price, and reports a touch through the callback
 * given to the constructor. setItem() decides everything by the trimmed code: without one the
 * parts are hidden and touches are ignored. It can also resize a label of the host, once
 * sizeHostLabel() has set a size.
 */
#include "frontdesk/tiles/figure_tile.h"

#include "shell/settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace kevra {

namespace {

// A box that only displays: it takes no focus and lets mouse events through, so a touch on it
// reaches the tile beneath.
QLineEdit* box(const char* name, Qt::Alignment alignment)
{
    auto* shown = new QLineEdit;
    shown->setObjectName(name);
    shown->setReadOnly(true);
    shown->setFocusPolicy(Qt::NoFocus);
    shown->setAlignment(alignment);
    shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    return shown;
}

} // namespace

int hostLabelPointSize(const Settings& marks)
{
    // toInt() gives 0 for text that is no number, so "abc", "0" and "-3" all fall back to 12,
    // while "14" gives 14.
    const int points = marks.get(pos::tileHostLabelSize).trimmed().toInt();
    return points > 0 ? points : 12;
}

FigureTile::FigureTile(std::function<void(const QString& code)> touched)
    : m_touched(std::move(touched)), m_name(new QLabel), m_figure(box("figure", Qt::AlignLeft)),
      m_price(box("price", Qt::AlignRight))
{
    setCursor(Qt::PointingHandCursor);
    setFrameStyle(StyledPanel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_name->setWordWrap(true);
    m_name->setTextFormat(Qt::PlainText);
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(m_name, 1);
    auto* figures = new QHBoxLayout;
    figures->addWidget(m_figure);
    figures->addWidget(m_price);
    layout->addLayout(figures);
    // Starts the tile in its empty state, through the same path that later clears it.
    setItem({}, {}, {}, {});
}

void FigureTile::setItem(const QString& code, const QString& name, const QString& figure, const QString& price)
{
    m_code = code.trimmed();
    m_name->setText(name);
    m_figure->setText(figure);
    m_price->setText(price);
    // The code alone decides; a name or price given with a blank code is stored in its box but
    // stays hidden.
    const bool filled = !m_code.isEmpty();
    for (QWidget* part : std::initializer_list<QWidget*>{m_name, m_figure, m_price})
        part->setVisible(filled);
    setFrameStyle(filled ? StyledPanel : NoFrame);
    setCursor(filled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAccessibleName(filled ? name.trimmed() : "空白");
    // Done here and not in sizeHostLabel(), so a size set before the tile has a parent still takes
    // effect at a later setItem(). Only direct children of the parent are searched.
    if (QLabel* label = m_hostLabelPoints && parentWidget()
                            ? parentWidget()->findChild<QLabel*>("slabel1", Qt::FindDirectChildrenOnly)
                            : nullptr) {
        QFont font = label->font();
        font.setPointSize(*m_hostLabelPoints);
        label->setFont(font);
    }
}

void FigureTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the tile cancels the touch.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && !m_code.isEmpty())
        m_touched(m_code);
}

} // namespace kevra
