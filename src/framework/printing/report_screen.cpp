#include "framework/printing/report_screen.h"

#include "framework/forms/commands.h"
#include "framework/printing/page_choosers.h"
#include "framework/printing/printer_setup.h"
#include "framework/printing/progress_note.h"
#include "framework/printing/working_picture.h"

#include <QScopeGuard>

namespace kevra {

namespace {

// The print bar reads the digits of the rights in its own way.
constexpr Right ToPrint = Right::New;
constexpr Right ToPreview = Right::Query;
constexpr Right ToConvert = Right::Edit;
constexpr Right ToSetUp = Right::Delete;
constexpr Right ToExport = Right::Print;

/// Unlike the previewer, the bar corrects nothing: a 0 on either side means every page.
PageRange asTyped(const QString& scope)
{
    return {scope.section(u'-', 0, 0).toInt(), scope.section(u'-', 1, 1).toInt()};
}

} // namespace

ReportScreen::ReportScreen(const Opening& opening, ReportForm form) : Screen(opening), m_form(std::move(form))
{
    setTitle(m_form.title);
    setBody(Stack{Card(m_form.criteria), printBar()});
}

Item ReportScreen::printBar()
{
    auto* runboy = new WorkingPicture;
    const auto to = [this, runboy](Output destination) {
        return [this, runboy, destination] {
            runboy->show();
            const auto finished = qScopeGuard([runboy] { runboy->hide(); });
            output(destination, {});
        };
    };
    const auto printRange = [this] {
        if (const auto scope = getppage(*this, "Print pages to select"))
            output(Output::Printer, asTyped(*scope));
    };
    BarParts bar{
        scmdbtn("螢幕預視", to(Output::Preview))
            .named("prvbtn")
            .key('V')
            .icon("document-print-preview")
            .english("Preview")
            .needs(ToPreview),
        scmdbtn("報表轉檔", to(Output::Previewer))
            .named("trsbtn")
            .key('T')
            .icon("document-export")
            .english("Convert")
            .needs(ToConvert)
            .visible(!m_form.onlyPrints),
        scmdbtn("印表列印", to(Output::Printer))
            .named("prtbtn")
            .key('W')
            .icon("document-print")
            .needs(ToPrint)
            .onRightClick(printRange)
            .tip("按左鍵列印至印表機,按右鍵可選擇列印頁數")
            .english("Print", "Press the left button to print to a printer, right-click to select print pages"),
        scmdbtn("資料匯出", to(Output::Export))
            .named("exportbtn")
            .key('E')
            .icon("x-office-spreadsheet")
            .english("DataExprot")
            .needs(ToExport)
            .visible(!m_form.onlyPrints && !settings().hidesExportButton()),
        br,
        scmdbtn("印表機設定", setUpPrinter)
            .onRightClick(choosePrinter)
            .named("prtsetbtn")
            .key('X')
            .icon("printer")
            .english("Print Set")
            .needs(ToSetUp),
        scmdbtn("程式調整", [this] { adjust(); })
            .named("prgsetbtn")
            .key('G')
            .icon("configure")
            .english("Modify")
            .needs(Right::Adjust)
            .visible(!settings().hidesAdjustButton()),
        stretch,
        Item(runboy),
        scmdbtn("結束離開", [this] { closeRequested(); })
            .named("exitbtn")
            .key('H')
            .icon("application-exit")
            .english("Exit")
            .skipsChecks(),
    };
    return Bar(bar);
}

Report ReportScreen::report()
{
    // A window that replaces output() may have no rows of its own.
    Report report = m_form.build ? m_form.build(context(), record()) : Report();
    if (report.rows.empty() && !m_form.emptyMessage.isEmpty() && !m_form.isSilentWhenEmpty)
        throw Refusal(m_form.emptyMessage);
    for (const Column& criterion : record().columns()) {
        if (!report.values.has(criterion))
            report.values.put(criterion, record().value(criterion));
    }
    return report;
}

void ReportScreen::output(Output to, PageRange pages)
{
    if (to != Output::Export)
        status(compilingText(*this));
    const Report built = report();
    clearStatus();
    if (!built.rows.empty() || !m_form.isSilentWhenEmpty)
        xReport2(*this, to, built, pages);
}

void ReportScreen::closeRequested()
{
    guarded([this] { log(localized("離開列印", "Quit print"), "exitbtn"); });
    dismiss();
}

Value openedKey(Screen& screen)
{
    return screen.argument(0);
}

} // namespace kevra
