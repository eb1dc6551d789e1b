/*
 * Copies the data to the backup folder and then ends the program. WeekdayBackupJob makes the work
 * available by name and runs backup7() as soon as it opens. Up to the question about empty data,
 * backup7() can still stop and leave the program running: for a missing drive, a folder that is
 * declined or can't be made, or an answer other than Yes. After that copyEverything() reports
 * success or failure, and the program ends.
 */
#include "framework/screens.h"
#include "maintenance/rules/weekday_backup.h"
#include "maintenance/screens/screens.h"

namespace kevra {

namespace {

// True means that the folders are ready. On false the caller must copy nothing, and the user has
// already been told why or has declined.
bool prepareFolders(const Messages& user, const WeekdayBackup& backup)
{
    if (!backup.driveExists()) {
        user.inform(user.localized("設定備份磁碟不存在,請檢查設定",
                                   "Setting the backup disk does not exist, check the settings"));
        return false;
    }
    const QString question =
        user.localized("備份目錄不存,產生備份目錄", "Backup directory not exist, generate backup directory");
    // The folder test comes first, so the question is asked only when the base folder is missing.
    if (!QFileInfo(backup.baseFolder()).isDir()
        && !user.confirm(question + QDir::toNativeSeparators(backup.baseFolder())))
        return false;
    try {
        // Runs for an existing base folder too, in which case nothing was asked.
        backup.createFolders();
        return true;
    } catch (const Error& error) {
        user.warn(
            user.localized("備份目錄無法產生,請確認權限或磁碟空間是否足夠",
                           "Backup directory can not generate,please check authority or disk space is sufficient"),
            error.message());
        return false;
    }
}

QString whereabouts(const Messages& user, const WeekdayBackup& backup)
{
    QStringList lines{QDir::toNativeSeparators(backup.baseFolder())};
    // Sharing the disk does not make the backup fail; it only adds a second line of advice under
    // the folder.
    if (backup.sharesDiskWithData()) {
        lines << user.localized("此備份與資料在同一個磁碟上,建議在系統參數設定的[18]備份磁碟改用另一個磁碟",
                                "This backup is on the same disk as the data; choose another in system setting [18]");
    }
    return lines.join(u'\n');
}

void copyEverything(const Messages& user, const WeekdayBackup& backup, EmptyOverData emptyOverData)
{
    try {
        backup.run(
            [&](int step) {
                user.status(user.localized("資料整理中>", "Data compilation>") + WeekdayBackup::stepLine(step));
            },
            emptyOverData);
        user.msgbox(
            MessageKind::Information,
            user.localized("備份完成,請離開系統,重新進入!", "Backup is complete,please leave the system,re-enter!"),
            whereabouts(user, backup));
    } catch (const Error& error) {
        // Tested before the general message, which would send the user looking for other
        // workstations or missing files. The new Error puts the folder before the text and keeps
        // the reason.
        if (isDiskFull(error)) {
            user.failed(MessageKind::Information,
                        user.localized("磁碟空間不足,備份未完成", "The disk is full; the backup was not made"),
                        Error(QDir::toNativeSeparators(backup.baseFolder()) + "\n" + error.message(), error.reason()));
            return;
        }
        const QString failure = user.localized(
            "資料被暫用或是檔案不存在，請確定其他人都退出系統或檢查目錄",
            "Data temporary file not exist, make sure that other people have to exit the system or check the directory");
        user.failed(MessageKind::Information, QDir::toNativeSeparators(backup.baseFolder()) + failure, error);
    }
}

/// Once it has begun to copy it ends the program, whatever came of it.
void backup7(Workspace& workspace)
{
    workspace.status(workspace.localized("備份執行中請稍候......", "Please wait while the backup execution......"));
    const WeekdayBackup backup(workspace.context());
    if (!prepareFolders(workspace, backup))
        return;
    // Empty data over last week's copy is what a failed copy of the data file looks like.
    const bool overData = backup.replacesDataWithNone();
    if (overData && workspace.msgbox(MessageKind::NoYes, emptyOverDataQuestion(backup.dataFolder())) != Answer::Yes)
        return;
    // Confirmed is passed only after a Yes. If there was nothing to ask, run() gets Refused, so it
    // is never told of a consent that the user did not give.
    copyEverything(workspace, backup, overData ? EmptyOverData::Confirmed : EmptyOverData::Refused);
    // Reached after a failed copy as well, since copyEverything() handles an Error itself.
    workspace.endProgram();
}

/// Never shows: it lets the start desk start the backup by name, as it opens everything else.
class WeekdayBackupJob : public Screen {
public:
    explicit WeekdayBackupJob(const Opening& opening) : Screen(opening) { skipOpeningSteps(); }

private:
    void opened() override
    {
        backup7(workspace());
        // Also follows the early returns of backup7(), so a declined backup does not leave this
        // screen open.
        dismiss();
    }
};

} // namespace

void registerWeekdayBackup(Registry& registry)
{
    registry.add<WeekdayBackupJob>("backup7").modal();
}

} // namespace kevra
