/*
 * Paints pages onto any paged device, and prints a document that way. paintPages() settles the
 * paper before the painter begins, because the first page is opened at that moment, and then works
 * in millimetres whatever the resolution. printDocument() borrows the caller's printer, prints on
 * it and gives its layout back.
 */
#include "report/exports/printing.h"

#include "base/error.h"
#include "report/engine/page_painter.h"
#include "report/exports/formats.h"

#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>

namespace kevra {
namespace {

constexpr QPageSize::PageSizeId Sheets[] = {QPageSize::A3,    QPageSize::A4,     QPageSize::A5,   QPageSize::JisB4,
                                            QPageSize::JisB5, QPageSize::Letter, QPageSize::Legal};

/// A standard sheet on its side is landscape. A label or cheque that is wider than long is fed as it is.
void setPaper(QPagedPaintDevice& device, QSizeF size)
{
    // 297 by 210 turns into 210 by 297, which is A4, so the device gets A4 in landscape. 200 by 90
    // matches no listed sheet on its side and is set as its own size in portrait.
    const QPageSize turned(size.transposed(), QPageSize::Millimeter);
    const bool isLandscape = size.width() > size.height() && std::ranges::count(Sheets, turned.id()) > 0;
    device.setPageSize(isLandscape ? turned : QPageSize(size, QPageSize::Millimeter));
    device.setPageOrientation(isLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

/// Answers where a page of that size stands on the sheet.
QTransform setSheet(QPagedPaintDevice& device, QPageLayout sheet, QSizeF size)
{
    // Standard sizes are known only to the nearest point.
    constexpr double Slack = 0.5;
    sheet.setUnits(QPageLayout::Millimeter);
    const QSizeF paper = sheet.fullRect().size();
    if (size.width() > size.height() && size.width() > paper.width() + Slack && paper.height() > paper.width())
        sheet.setOrientation(QPageLayout::Landscape);
    device.setPageSize(sheet.pageSize());
    device.setPageOrientation(sheet.orientation());
    const QRectF room = sheet.fullRect().marginsRemoved(sheet.margins());
    // The scale never goes above 1. A page of 297 by 210 on upright A4 with margins of 10 has the
    // sheet turned; the room is then 277 by 190, and 190.5 / 210 gives about 0.91.
    const double scale =
        std::min({1.0, (room.width() + Slack) / size.width(), (room.height() + Slack) / size.height()});
    return QTransform::fromTranslate(room.left(), room.top()).scale(scale, scale);
}

} // namespace

bool paintPages(const Selection& pages, QPagedPaintDevice& device, const QPageLayout& sheet)
{
    QTransform placing;
    if (sheet.isValid())
        placing = setSheet(device, sheet, pages.document.pageSize);
    else
        setPaper(device, pages.document.pageSize);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // From here one unit is a millimetre. The placing is combined in afterwards, since its offsets
    // are in millimetres too.
    painter.scale(device.logicalDpiX() / MillimetresPerInch, device.logicalDpiY() / MillimetresPerInch);
    painter.setTransform(placing, true);
    PagePainter pagePainter;
    bool works = true;
    pages.forEach([&](const Page& page, bool isFirst) {
        // begin() has already opened the first page. After one failure the remaining pages are
        // skipped.
        works = works && (isFirst || device.newPage());
        if (works)
            pagePainter.paint(painter, page);
    });
    return painter.end() && works;
}

void printDocument(const Document& document, QPrinter& printer, PageRange pages, const Progress& progress,
                   const QPageLayout& sheet)
{
    // The old settings are captured here, before the changes below, and come back even when an
    // exception leaves the function.
    const auto restore = qScopeGuard([&printer, layout = printer.pageLayout(), fullPage = printer.fullPage()] {
        printer.setFullPage(fullPage);
        printer.setPageLayout(layout);
    });
    if (printer.printerName().isEmpty() && printer.outputFileName().isEmpty())
        throw Error("無法列印:尚未安裝或選擇印表機");
    // Puts the origin at the corner of the paper, not of the printable area, so that positions
    // hold.
    printer.setFullPage(true);
    printer.setDocName(document.title);
    if (!paintPages({document, pages, progress}, printer, sheet) || printer.printerState() == QPrinter::Error) {
        const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        throw Error(QString("無法列印至 %1,請檢查印表機").arg(target));
    }
}

} // namespace kevra
