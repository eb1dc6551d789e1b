#include "app/start_up.h"

#include "app/integrity_watch.h"
#include "app/main_window.h"
#include "app/start_desk.h"
#include "catalogue/rules/barcode/barcode_program.h"
#include "maintenance/rules/leftovers.h"
#include "platform/desktop.h"
#include "shell/change_log.h"
#include "shell/start_checks.h"
#include "shell/version.h"

#include <QProgressDialog>

namespace kevra {

namespace {

bool updateStructure(Workspace& workspace)
{
    if (workspace.confirm("請確認已先作備份及所有使用者已離線,是否繼續")) {
        workspace.ask("autondx");
        if (recordUpdatedVersion(workspace.context())) {
            workspace.inform(QString("版本已更新為") + ProgramVersion);
            return true;
        }
    }
    workspace.inform("請重新確認後再執行本系統!");
    return false;
}

void archiveLog(Workspace& workspace)
{
    do {
        workspace.status("封存異動記錄檔中,請稍後.........");
    } while (!archiveChangeLog(workspace.context())
             && !workspace.confirm("異動記錄檔使用中無法封存,下次封存(是)或要等待(否)"));
    workspace.clearStatus();
}

/// The tables of a new database take seconds to build on a server; the window says which one is being built and
/// keeps the program's window painted meanwhile. Nothing stops it: without tables there is nothing to work on.
class BuildingWindow {
public:
    explicit BuildingWindow(Workspace& workspace) : m_workspace(workspace) {}

    void show(const Table& table, int done, int total)
    {
        if (!m_dialog) {
            m_dialog = std::make_unique<QProgressDialog>(m_workspace.window(),
                                                         Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            m_dialog->setWindowTitle(m_workspace.localized("建立資料庫", "Creating the database"));
            m_dialog->setCancelButton(nullptr);
            m_dialog->setWindowModality(Qt::ApplicationModal);
            m_dialog->setMinimumDuration(0);
            m_dialog->setRange(0, total);
        }
        m_dialog->setLabelText(m_workspace.localized("建立資料表中,請稍待:", "Creating table:") + table.label()
                               + QString("  (%1 / %2)").arg(done + 1).arg(total));
        m_dialog->setValue(done);
        m_dialog->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    Workspace& m_workspace;
    std::unique_ptr<QProgressDialog> m_dialog;
};

bool prepare(Workspace& workspace)
{
    Context& context = workspace.context();
    // Before the roads part, so that the start that opens the service window, which edits any setting, does it too.
    keepProgramFolderPrivate(context.home);
    if (takeServiceMarker(context.home)) {
        workspace.ask("kvtool");
        return false;
    }
    if (context.settings.switchesInputMethod())
        switchInputMethod(true);
    checkInstallation(context);
    {
        BuildingWindow building(workspace);
        context.openData([&](const Table& table, int done, int total) { building.show(table, done, total); });
    }
    // Alone, so that no other workstation's backup is being written aside just now.
    context.db().exclusively([&] { removeLeftovers(context); });
    installBarcodeProgram(context.home);
    if (structureUpdateIsDue(context.settings) && !updateStructure(workspace))
        return false;
    // A log that cannot be archived is no reason to keep the company from working.
    if (changeLogNeedsArchive(context))
        workspace.guarded([&] { archiveLog(workspace); });
    return !context.settings.loginOn() || workspace.ask("getpass");
}

} // namespace

bool startUp(MainWindow& window)
{
    Workspace& workspace = window.workspace();
    bool ready = false;
    workspace.guarded([&] { ready = prepare(workspace); });
    if (ready) {
        workspace.setBackdrop(new StartDesk(workspace));
        window.installMenu();
        new IntegrityWatch(workspace);
    }
    return ready;
}

} // namespace kevra
