/*
 * Sends a report straight to a file, the preview or the printer. The file type and the listing
 * matter only for a file; the preview gets the report itself, while text files and the printer get
 * pages rendered here. A spreadsheet is written by eprint() from the listing, after
 * onWorkstation() has filled its gaps.
 */
#include "framework/printing/direct_output.h"

#include "framework/printing/page_choosers.h"
#include "framework/printing/print_settings.h"
#include "framework/printing/printer.h"
#include "framework/printing/report_output.h"

namespace kevra {

namespace {

// The file name is shown in the status line before the export starts and again in the closing
// message, so the user can find the temporary file.
void writeText(Screen& screen, const Report& report)
{
    const Document document = renderPages(screen, report);
    const QString path = screen.context().tempPath("txt");
    const QString named = screen.localized("檔案名稱:", "Filename:") + path;
    screen.status(named);
    exportDocument(document, ExportFormat::Text, path);
    screen.inform(named + screen.localized("  轉檔完成", "  Conversion to complete"));
}

/// Hooks are the installation's programs, and messages are in the workstation's language.
Listing onWorkstation(Screen& screen, Listing listing)
{
    // Hooks that the caller has set are kept. The default one holds its own copy of the home, but
    // the status hook below refers to the screen, so the listing must not outlive it.
    if (!listing.programPath)
        listing.programPath = [home = screen.context().home](const QString& name) { return home.program(name); };
    if (!listing.showStatus)
        listing.showStatus = [&screen](const QString& text) { screen.status(text); };
    // Unlike the hooks, the language is always taken from the screen, whatever the caller put in.
    listing.english = screen.settings().english();
    return listing;
}

void writeFile(Screen& screen, const Report& report, FileType type, const Listing& listing)
{
    // The setting's number is used directly as a FileType: 1 gives a spreadsheet and 3 a text
    // file. If it is 0 the type stays AsInSettings, which below also means text. None matches
    // neither branch and writes nothing.
    if (type == FileType::AsInSettings)
        type = FileType(PrintSettings{screen.settings()}.defaultFileType());
    if (type == FileType::Spreadsheet)
        eprint(onWorkstation(screen, listing), report, reportStyle(screen.context()),
               screen.context().tempPath("xlsx"));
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
    // The pages are rendered before the question, because getpageno() shows their number and
    // offers it as the last page. When the settings do not ask, a default PageRange is passed on.
    const Document document = renderPages(screen, report);
    const bool asks = PrintSettings{screen.settings()}.asksPageNumbers();
    printPages(screen, document, asks ? getpageno(screen, document.pageCount()) : PageRange());
}

} // namespace kevra
