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

bool prepare(Workspace& workspace)
{
    Context& context = workspace.context();
    if (takeServiceMarker(context.home)) {
        workspace.ask("kvtool");
        return false;
    }
    if (context.settings.switchesInputMethod())
        switchInputMethod(true);
    checkInstallation(context);
    context.openData();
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
