/*
 * Draws a finished Page through a QPainter whose unit is a millimetre. Shapes, pictures and texts
 * are painted in that order, later ones covering earlier ones. The texts must come last for
 * another reason too: paintTexts() changes the painter's scale and leaves it so until paint()
 * restores the painter. Barcodes are drawn as vector bars instead of scaled images, and fonts are
 * kept from page to page.
 */
#include "report/engine/page_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kevra {
namespace {

constexpr double MillimetresPerFontUnit = MillimetresPerPoint / FontUnitsPerPoint;
constexpr double BaselineBelowCentre = 0.38; // of an em: the middle of a Chinese character
// 7 dots to the millimetre are about 178 dpi. Below that, onWholeDots() leaves the box as it is.
constexpr double LeastPrinterDotsPerMillimetre = 7;

void paintShapes(QPainter& painter, const std::vector<PlacedShape>& shapes)
{
    // All fills come before all outlines, so that no fill hides the outline of a neighbour,
    // whatever their order.
    for (const PlacedShape& shape : shapes) {
        if (shape.fill != NoColour)
            painter.fillRect(shape.box, QColor(shape.fill));
    }
    painter.setBrush(Qt::NoBrush);
    for (const PlacedShape& shape : shapes) {
        // Qt draws a pen of width 0 as a line one pixel wide, so shapes without a stroke must be
        // skipped.
        if (shape.stroke <= 0)
            continue;
        // Flat caps keep a rule at its exact length, and mitred joins keep the corners of a box
        // square.
        painter.setPen(QPen(QColor(shape.colour), shape.stroke, shape.dashed ? Qt::DashLine : Qt::SolidLine,
                            Qt::FlatCap, Qt::MiterJoin));
        if (shape.isRule())
            painter.drawLine(shape.box.topLeft(), shape.box.bottomRight());
        else
            painter.drawRect(shape.box);
    }
}

/// Narrows and centres the box so that each module is a whole number of the device's dots: a label printer has so few
/// that bars rounded one by one do not scan. A picture too coarse to scan anyway keeps its width.
QRectF onWholeDots(const QRectF& box, int modules, const QTransform& toDevice)
{
    QRectF dots = toDevice.mapRect(box);
    // With 95 modules on 240 dots, each module gets 2 whole dots and the code is 190 dots wide.
    // The width is 0 when there are fewer dots than modules, and then the box stays unchanged.
    const double width = std::floor(dots.width() / modules) * modules;
    if (width == 0 || toDevice.isRotating() || toDevice.m11() < LeastPrinterDotsPerMillimetre)
        return box;
    // setLeft() keeps the right edge and so alters the width; setWidth() must therefore follow it.
    dots.setLeft(std::round(dots.center().x() - width / 2));
    dots.setWidth(width);
    return toDevice.inverted().mapRect(dots);
}

void paintBarcode(QPainter& painter, const PlacedPicture& barcode)
{
    const QImage& modules = barcode.image;
    const auto isDark = [&](int x, int y) { return x < modules.width() && qGray(modules.pixel(x, y)) < 128; };
    QPainterPath bars;
    bars.setFillRule(Qt::WindingFill);
    for (int y = 0; y < modules.height(); ++y) {
        for (int x = 0; x < modules.width(); ++x) {
            // Dark neighbours in a row become one rectangle, which leaves no seams between them.
            // Dark, dark, light, dark gives one of width 2 at 0 and one of width 1 at 3. The width
            // check in isDark() ends a run at the right edge.
            const int start = x;
            while (isDark(x, y))
                ++x;
            if (x > start)
                bars.addRect(start, y, x - start, 1);
        }
    }
    // A linear code is a single row of modules, stretched to the height of the box by the
    // transform below. Codes with more rows keep their box.
    const bool isLinear = modules.height() == 1;
    const QRectF box = isLinear ? onWholeDots(barcode.box, modules.width(), painter.deviceTransform()) : barcode.box;
    const QTransform toBox(box.width() / modules.width(), 0, 0, box.height() / modules.height(), box.x(), box.y());
    painter.fillPath(toBox.map(bars), Qt::black);
}

} // namespace

void PagePainter::paint(QPainter& painter, const Page& page)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paintShapes(painter, page.shapes);
    for (const PlacedPicture& picture : page.pictures) {
        if (picture.isBarcode)
            paintBarcode(painter, picture);
        else
            painter.drawImage(picture.box, picture.image);
    }
    paintTexts(painter, page.texts);
    painter.restore();
}

void PagePainter::paintTexts(QPainter& painter, const std::vector<PlacedText>& texts)
{
    // From here on the painter counts in font units, so positions in millimetres are divided by
    // the same factor before drawing.
    painter.scale(MillimetresPerFontUnit, MillimetresPerFontUnit);
    const PlacedText* previous = nullptr;
    for (const PlacedText& text : texts) {
        if (!previous || previous->font != text.font)
            painter.setFont(fontFor(text.font));
        if (!previous || previous->colour != text.colour)
            painter.setPen(QColor(text.colour));
        previous = &text;
        int index = 0;
        for (const QString& line : text.lines()) {
            const QRectF box = m_typesetter.lineBox(text, line, index++);
            // y grows downwards, so the baseline lies below the centre of the line: at 9 points an
            // em is 3.175 mm and the offset about 1.21 mm.
            const QPointF baseline(box.left(), box.center().y() + text.font.em() * BaselineBelowCentre);
            painter.drawText(baseline / MillimetresPerFontUnit, line);
        }
    }
}

const QFont& PagePainter::fontFor(const Font& font)
{
    const auto known = m_fonts.find(font);
    // A std::map keeps its entries in place when others are added, so the returned reference stays
    // valid.
    return (known != m_fonts.end() ? known : m_fonts.emplace(font, toQFont(font)).first)->second;
}

} // namespace kevra
