/*
 * Decides which page the shared printer starts from, drops a set-up when the printer changes, and
 * sends documents to its device.
 */
#include "framework/printing/printer.h"

#include "framework/forms/screen.h"
#include "framework/forms/workspace.h"
#include "framework/printing/progress_note.h"
#include "report/exports/printing.h"

namespace kevra {

QPageLayout Printer::pageLayout() const
{
    if (sheet.isValid())
        return sheet;
    QPageLayout own(device.pageLayout().pageSize(), QPageLayout::Portrait, {}, QPageLayout::Millimeter);
    own.setMode(QPageLayout::FullPageMode);
    return own;
}

void Printer::choose(const QString& name)
{
    // Choosing the same printer again keeps the page set-up.
    if (name == device.printerName())
        return;
    device.setPrinterName(name);
    sheet = {};
}

void printPages(Screen& screen, const Document& document, PageRange pages)
{
    Printer& printer = screen.workspace().shared<Printer>();
    ProgressNote note(screen, screen.localized("列印中,請稍後!....", "Printing, please wait!...."));
    // The sheet goes along even when invalid, which stands for each layout's own paper.
    printDocument(document, printer.device, pages, note.progress(), printer.sheet);
}

} // namespace kevra
