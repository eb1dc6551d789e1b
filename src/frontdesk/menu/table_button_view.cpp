/*
 * Draws one table of the map as a button. redraw carries the name, font and place over to the
 * widget, while paintEvent reads the face and frame afresh at each paint, so a change to these
 * needs just an update(). The button and the colours are held by reference and must outlive the
 * view. A click changes nothing here but the colour of the state line.
 */
#include "frontdesk/menu/table_button_view.h"

#include "framework/forms/theme.h"
#include "framework/touch/fitted_text.h"
#include "framework/touch/paged_panel.h"

#include <QIcon>
#include <QPainter>

namespace kevra {

QColor TableColours::of(const TableFace& face) const
{
    switch (face.colour) {
    case TableColour::Own:
        return storedColour(face.ownColour);
    case TableColour::Reserved:
        return reserved;
    case TableColour::Dining:
        return dining;
    case TableColour::Paid:
        return paid;
    case TableColour::Combined:
        return combined;
    default:
        return empty;
    }
}

TableButtonView::TableButtonView(const TableButton& button, const TableColours& colours, QWidget* parent)
    : QAbstractButton(parent), m_button(button), m_colours(colours)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // Connected before the map's touch, so the state is judged as the clerk saw it.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The colour stays until the next click, even if the state changes meanwhile.
        m_stateColour = m_button.face.state.trimmed() == Paid ? QColor(0, 255, 0) : QColor(Qt::black);
        update();
    });
    redraw();
}

void TableButtonView::redraw()
{
    setObjectName("Tablebtn" + QString::number(m_button.key));
    setText(m_button.name.isEmpty() ? m_button.number : m_button.name);
    setAccessibleName(text());
    // Starts from the parent's font, so that a repeated redraw does not build on the result of the
    // one before.
    setFont(withFontText(parentWidget() ? parentWidget()->font() : font(), m_button.fontText));
    // Without a valid place the widget keeps the geometry it has.
    if (m_button.place.isValid())
        setGeometry(m_button.place.toRect());
    update();
}

QSize TableButtonView::sizeHint() const
{
    return {110, 90};
}

void TableButtonView::paintEvent(QPaintEvent*)
{
    const TableFace& face = m_button.face;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(2, 2, -2, -2);
    // shape runs from 0 to 99, where 99 rounds the shorter side fully: a body of 106 by 86 gets a
    // radius of 43 at 99 and about 21.7 at 50. The drawing below uses at least 4.
    const qreal radius = std::min(body.width(), body.height()) / 2 * std::clamp(m_button.shape, 0, 99) / 99.0;

    QPen frame(theme::Line, 1);
    switch (m_button.frame) {
    case TableFrame::Layout:
        frame = QPen(QColor(255, 0, 0), 2);
        break;
    case TableFrame::Selected:
        frame = QPen(QColor(0, 0, 255), 3);
        break;
    case TableFrame::Merged:
        frame = QPen(QColor(0, 255, 0), 3);
        break;
    case TableFrame::None:
        break;
    }
    painter.setPen(frame);
    painter.setBrush(isDown() ? m_colours.of(face).darker(110) : m_colours.of(face));
    painter.drawRoundedRect(body, std::max(radius, 4.0), std::max(radius, 4.0));

    // The time bar along the foot: past the dining time it fills the table and darkens.
    if (face.timeUsed && !face.timeUsed->isZero()) {
        // At 0.5 a body 106 wide gets a bar of 49 out of 98; the cap at 1 keeps an overrun inside
        // the body.
        const double used = face.timeUsed->toDouble();
        const QRectF bar(body.left() + 4, body.bottom() - 8, (body.width() - 8) * std::min(used, 1.0), 5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(used > 1 ? QColor(0x9b, 0x1c, 0x1c) : theme::Accent);
        painter.drawRoundedRect(bar, 2, 2);
    }
    // The first warning takes the right light and the second the left, 4 apart, so both can show
    // at once.
    const QRectF lights(body.right() - 30, body.top() + 5, 24, 10);
    painter.setPen(Qt::NoPen);
    if (face.firstWarning) {
        painter.setBrush(QColor(0xf5, 0x9e, 0x0b));
        painter.drawEllipse(QRectF(lights.right() - 10, lights.top(), 10, 10));
    }
    if (face.secondWarning) {
        painter.setBrush(QColor(0xdc, 0x26, 0x26));
        painter.drawEllipse(QRectF(lights.left(), lights.top(), 10, 10));
    }
    if (face.printed)
        QIcon::fromTheme("document-print").paint(&painter, QRect(int(body.left()) + 5, int(body.top()) + 4, 14, 14));

    // The larger margin at the foot keeps the text clear of the time bar.
    QRectF inside = body.adjusted(6, 4, -6, -12);
    painter.setFont(font());
    QStringList lines{text()};
    if (!face.startTime.isEmpty())
        lines << face.startTime;
    const bool showsState = !m_button.compact && !face.state.isEmpty();
    if (!m_button.compact)
        lines << face.diners;
    if (showsState) {
        // The state keeps a line of its own at the foot, in its own colour.
        const QRectF stateLine(inside.left(), inside.bottom() - painter.fontMetrics().height(), inside.width(),
                               painter.fontMetrics().height());
        painter.setPen(m_stateColour);
        drawFittedText(painter, stateLine, Qt::AlignCenter, face.state);
        inside.setBottom(stateLine.top());
    }
    painter.setPen(Qt::black);
    drawFittedText(painter, inside, Qt::AlignCenter, lines.join('\n'));
}

} // namespace kevra
