/*
 * Exports a report through a program that belongs to the screen, found by the screen's name in the
 * installation. While that program does not exist, the user is asked first about the raw rows and,
 * after declining, about creating the program. A newly created program is not run at once; the
 * next export finds it under the same path.
 */
#include "framework/printing/data_export.h"

#include "framework/forms/screen.h"
#include "platform/desktop.h"
#include "platform/whole_file.h"
#include "report/exports/export_program.h"
#include "report/exports/exports.h"

#include <QFileInfo>

namespace kevra {

namespace {

// Goes through a CSV file in the temporary folder, which the desktop then opens with its own
// application.
void exportRawRows(const Context& context, const Report& report)
{
    const QString path = context.tempPath("csv");
    exportCsv(report.rows, path);
    openWithDesktop(path);
}

void offerNewProgram(Screen& screen, const QString& path)
{
    const QString english = "Automatically generate the export format file:";
    if (!screen.confirm(screen.localized("自動產生匯出格式檔:", english) + QFileInfo(path).fileName()))
        return;
    const QString own = screen.context().home.program("stdrptexport");
    // An installation can keep its own starting point for new programs; the built-in template
    // serves only when there is none.
    writeWholeFile(path, readWholeFile(QFile::exists(own) ? own : ExportTemplate));
    screen.inform(screen.localized("自生匯出格式檔:", english) + path
                  + screen.localized(" 已完成,修改格式請至調整功能修改",
                                     " Completed, modify the format to adjust the function to modify"));
}

} // namespace

void exportData(Screen& screen, const Report& report)
{
    const Context& context = screen.context();
    const QString program = context.home.program("ex_" + screen.name());
    if (QFile::exists(program)) {
        const QString written = runExportProgram(program, report, context.tempFolder(), context.settings.dateFormat());
        // An empty path means that the program named no file, so there is nothing to open.
        if (!written.isEmpty())
            openWithDesktop(written);
    } else if (screen.confirm(screen.localized("匯出格式檔未製作,檔名:", "Export format file is not produced,filename:")
                              + QFileInfo(program).fileName()
                              + screen.localized("  !以原始資料匯出EXCEL", "  !Export raw excel data"))) {
        exportRawRows(context, report);
    } else {
        offerNewProgram(screen, program);
    }
}

} // namespace kevra
