#include "framework/printing/report_output.h"

#include "framework/printing/data_export.h"
#include "framework/printing/previewer.h"
#include "framework/printing/printer.h"
#include "framework/printing/progress_note.h"

namespace kevra {

namespace {

/// A window shows the first page while the rest are laid out.
Document firstPageOf(Screen& screen, const Report& report)
{
    // The progress is that of counting the pages beforehand, for a layout that needs their number above the foot.
    ProgressNote note(screen, compilingText(screen));
    return renderFirstPage(report, reportStyle(screen.context()), note.progress());
}

} // namespace

ReportStyle reportStyle(const Context& context)
{
    const Settings& settings = context.settings;
    Row values{{dateField("_xtoday"), context.today()},
               {textField("_xnowuser"), context.user.id},
               {textField("_xnowname"), context.user.name}};
    for (const char* name :
         {setting::title, setting::address, setting::tel, setting::fax, setting::mail, setting::web,
          setting::englishTitle, setting::englishAddress1, setting::englishAddress2, setting::taxNumber})
        values.put(textField(name), settings.value(name));
    const Decimals decimals = settings.decimals();
    return {context.home.path("rpt"),
            settings.dateFormat(),
            decimals.quantity,
            decimals.price,
            decimals.amount,
            values,
            [home = context.home](const QString& path) { return home.path(path); }};
}

void xReport2(Screen& screen, Output output, const Report& report, PageRange pages)
{
    if (output == Output::Export)
        exportData(screen, report);
    else
        outputPages(screen, output,
                    output == Output::Printer ? renderPages(screen, report) : firstPageOf(screen, report), pages);
}

void labelRun(Screen& screen, Output output, const Report& report)
{
    if (output == Output::Printer || output == Output::Preview)
        xReport2(screen, output, report);
}

Document renderPages(Screen& screen, const Report& report)
{
    ProgressNote note(screen, compilingText(screen));
    return render(report, reportStyle(screen.context()), note.progress());
}

void layOutRest(const Messages& window, const Document& document)
{
    if (document.isLaidOut())
        return;
    ProgressNote note(window, compilingText(window));
    document.layOutThrough(std::numeric_limits<int>::max(), note.progress());
}

void outputPages(Screen& screen, Output output, Document document, PageRange pages)
{
    switch (output) {
    case Output::Printer:
        printPages(screen, document, pages);
        break;
    case Output::Preview:
        PreviewWindow(screen.satellite("preview"), std::move(document)).run();
        break;
    case Output::Previewer:
        Previewer(screen.satellite("kvpreview"), std::move(document)).run();
        break;
    case Output::Export:
        break;
    }
}

} // namespace kevra
