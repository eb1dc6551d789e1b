/*
 * Draws a rough picture of one element, with its content as written rather than evaluated.
 * sketch() sets the outline and fill that the helpers start from, then hands over by kind to text,
 * to an icon with words, or to a shape. The painter gets its former state back at the end.
 */
#include "framework/designer/element_sketch.h"

#include "framework/designer/captions.h"
#include "framework/forms/theme.h"
#include "report/engine/typesetter.h"

#include <QIcon>
#include <QPainter>

namespace kevra {

namespace {

constexpr QColor Outline{0xb8, 0xc4, 0xd4};
constexpr QColor ConditionalOutline{0xe0, 0x9a, 0x3c};

Qt::Alignment alignmentOf(const Element& element)
{
    // Auto puts numeric formats on the right and everything else on the left.
    const bool isRight = element.align == Align::Right || (element.align == Align::Auto && element.format.isNumeric());
    return (element.align == Align::Center ? Qt::AlignHCenter
            : isRight                      ? Qt::AlignRight
                                           : Qt::AlignLeft)
           | (element.fit == Fit::Wrap ? Qt::AlignTop : Qt::AlignVCenter);
}

void sketchShape(QPainter& painter, const Element& element, const QRectF& rect, double scale)
{
    // Without a stroke the dotted pen from sketch() stays in force, so the shape can still be
    // seen.
    if (element.stroke > 0) {
        // A stroke of 0.2 at scale 3 would be 0.6 wide and is drawn as 1.
        painter.setPen(QPen(QColor(element.colour), std::max(1.0, element.stroke * scale),
                            element.dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    }
    element.kind == ElementKind::Rule ? painter.drawLine(rect.topLeft(), rect.bottomRight()) : painter.drawRect(rect);
}

void sketchText(QPainter& painter, const Element& element, const QRectF& rect, double scale)
{
    QFont font = toQFont(element.font);
    // QFont does not accept a pixel size of zero, which a small scale could round to.
    font.setPixelSize(std::max(1, qRound(element.font.em() * scale)));
    painter.setFont(font);
    painter.setPen(QColor(element.colour));
    if (element.fit == Fit::Wrap) {
        painter.drawText(rect, int(alignmentOf(element)) | Qt::TextWrapAnywhere, element.content);
    } else {
        painter.drawText(rect, int(alignmentOf(element)) | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(element.content, Qt::ElideRight, int(rect.width())));
    }
}

void sketchImage(QPainter& painter, const Element& element, const QRectF& rect)
{
    constexpr int IconSide = 22;
    QFont font;
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(theme::Muted);
    // Starts one pixel in, to leave the dotted frame already drawn uncovered.
    painter.fillRect(rect.adjusted(1, 1, 0, 0), theme::ReadOnly);
    const QString words =
        painter.fontMetrics().elidedText(element.content, Qt::ElideRight, int(rect.width()) - IconSide);
    // Centres icon and words as a pair: in a box from 0 to 100 with words 38 wide, the icon starts
    // at 20 and the words at 42.
    const double left = rect.center().x() - (IconSide + painter.fontMetrics().horizontalAdvance(words)) / 2.0;
    QIcon::fromTheme(wordFor(ElementIcons, element.kind))
        .paint(&painter, QRectF(left, rect.top(), IconSide, rect.height()).toRect());
    painter.drawText(QRectF(QPointF(left + IconSide, rect.top()), rect.bottomRight()), Qt::AlignVCenter, words);
}

} // namespace

void sketch(QPainter& painter, const Element& element, const QRectF& rect, double scale)
{
    painter.save();
    painter.setPen(QPen(element.when.isEmpty() ? Outline : ConditionalOutline, 1, Qt::DotLine));
    // fromRgba keeps the alpha of the fill, which the plain QColor constructor would drop.
    painter.setBrush(QColor::fromRgba(element.fill));
    // Shapes get no clip: it would cut off the outer half of a thick line, and a flat rule has no
    // area to draw in.
    if (element.hasContent()) {
        painter.drawRect(rect);
        painter.setClipRect(rect, Qt::IntersectClip); // within what the painter may already be confined to
    }
    if (element.kind == ElementKind::Text)
        sketchText(painter, element, rect, scale);
    else if (element.hasContent())
        sketchImage(painter, element, rect);
    else
        sketchShape(painter, element, rect, scale);
    painter.restore();
}

} // namespace kevra
