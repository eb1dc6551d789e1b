#include "framework/printing/direct_output.h"

#include "framework/printing/page_choosers.h"
#include "framework/printing/print_settings.h"
#include "framework/printing/printer.h"
#include "framework/printing/report_output.h"

namespace kevra {

namespace {

void writeText(Screen& screen, const Report& report)
{
    const Document document = renderPages(screen, report);
    const QString path = screen.context().tempPath("txt");
    const QString named = screen.localized("檔案名稱:", "Filename:") + path;
    screen.status(named);
    exportDocument(document, ExportFormat::Text, path);
    screen.inform(named + screen.localized("  轉檔完成", "  Conversion to complete"));
}

void writeFile(Screen& screen, const Report& report, FileType type, const Listing& listing)
{
    if (type == FileType::AsInSettings)
        type = FileType(PrintSettings{screen.settings()}.defaultFileType());
    if (type == FileType::Spreadsheet)
        eprint(listing, report, reportStyle(screen.context()), screen.context().tempPath("xlsx"));
    else if (type == FileType::Text || type == FileType::AsInSettings)
        writeText(screen, report);
}

} // namespace

void xReport(Screen& screen, Destination destination, const Report& report, FileType type, const Listing& listing)
{
    if (destination == Destination::File)
        return writeFile(screen, report, type, listing);
    if (destination == Destination::Preview)
        return xReport2(screen, Output::Preview, report);
    const Document document = renderPages(screen, report);
    const bool asks = PrintSettings{screen.settings()}.asksPageNumbers();
    printPages(screen, document, asks ? getpageno(screen, document.pageCount()) : PageRange());
}

} // namespace kevra
