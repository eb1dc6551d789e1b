#include "framework/report/exports/printing.h"

#include "base/error.h"
#include "framework/report/engine/page_painter.h"
#include "framework/report/exports/formats.h"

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
    const QPageSize turned(size.transposed(), QPageSize::Millimeter);
    const bool isLandscape = size.width() > size.height() && std::ranges::count(Sheets, turned.id()) > 0;
    device.setPageSize(isLandscape ? turned : QPageSize(size, QPageSize::Millimeter));
    device.setPageOrientation(isLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

} // namespace

bool paintPages(const Selection& pages, QPagedPaintDevice& device)
{
    setPaper(device, pages.document.pageSize);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.scale(device.logicalDpiX() / MillimetresPerInch, device.logicalDpiY() / MillimetresPerInch);
    PagePainter pagePainter;
    bool works = true;
    pages.forEach([&](const Page& page, bool isFirst) {
        works = works && (isFirst || device.newPage());
        if (works)
            pagePainter.paint(painter, page);
    });
    return painter.end() && works;
}

void printDocument(const Document& document, QPrinter& printer, PageRange pages, const Progress& progress)
{
    const auto restore = qScopeGuard([&printer, layout = printer.pageLayout(), fullPage = printer.fullPage()] {
        printer.setFullPage(fullPage);
        printer.setPageLayout(layout);
    });
    if (printer.printerName().isEmpty() && printer.outputFileName().isEmpty())
        throw Error("無法列印:尚未安裝或選擇印表機");
    printer.setFullPage(true);
    printer.setDocName(document.name);
    if (!paintPages({document, pages, progress}, printer) || printer.printerState() == QPrinter::Error) {
        const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        throw Error(QString("無法列印至 %1,請檢查印表機").arg(target));
    }
}

} // namespace kevra
