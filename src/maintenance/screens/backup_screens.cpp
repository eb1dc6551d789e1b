/*
 * Copies the program's data to a folder or back again, with one window driven by a job that names
 * the two places, the function and the messages. Starting it asks for confirmation, checks both
 * places and then hands them to the job with the progress of the bar. A job can end in four ways:
 * success, "in use" by returning false, a refusal that passes through to the framework, or an
 * error that is reported here. Backup and restore are mirror images: the backup folder is the
 * target of one and the source of the other.
 */
#include "framework/screens.h"
#include "maintenance/rules/backup.h"
#include "maintenance/screens/progress_bar.h"
#include "maintenance/screens/screens.h"

#include <QFileDialog>

namespace kevra {

namespace {

constexpr auto Source = textField("source");
constexpr auto Target = textField("target");

// One end of the copy: its caption, the folder offered at first, relative to the program's home,
// and the message shown when that folder does not exist.
struct FolderBox {
    const char* caption;
    const char* preset;
    const char* missing;
    /// It stands for the data this program works with, which on a server is no folder.
    bool isOwnData = false;
};

// Used by both registrations, so a restore looks by default where a backup has written.
constexpr FolderBox BackupFolder{"資料存放目錄", "bak", "資料庫存放目錄不存在，請先建立"};

/// What backup and restore do differently.
struct FolderJob {
    using Window = class FolderJobScreen;

    QString title;
    FolderBox source;
    FolderBox target;
    /// False when the data is in use.
    std::function<bool(Screen&, const QString&, const QString&, const Progress&)> run;
    QString doneMessage;
    /// The data and the settings are not what the windows and the login took at the start.
    bool endsProgram = false;
    // Tone of both the disk-full message and the in-use message. It has no default, so a job has
    // to state it.
    MessageKind failureTone;
};

class FolderJobScreen : public Screen {
public:
    // The entries are built from `m_job`, since the parameter has been moved away. The bar is
    // created by its member initializer before this body runs, so it can be placed in the layout
    // here.
    FolderJobScreen(const Opening& opening, FolderJob job) : Screen(opening), m_job(std::move(job))
    {
        setTitle(m_job.title);
        setBody(
            Stack{Card("注意", slabel("1.執行本功能,系統必需於專用狀況下\n2.請確認無其他使用者，以免造成資料的流失")),
                  Card(Stack{Form{folderEntry(m_job.source, Source), br, folderEntry(m_job.target, Target)}, m_bar}),
                  okCancel([this] { start(); })});
    }

private:
    bool isOnServer(const FolderBox& box) const { return box.isOwnData && db().engine() == Engine::Postgres; }

    // Makes either a read-only text naming the server or an editable folder with a browse button,
    // depending on where the data lives.
    Entry folderEntry(const FolderBox& box, const Field<QString>& field)
    {
        if (isOnServer(box)) {
            // The server's setting holds no password.
            const QString server = "資料庫伺服器 " + settings().value(setting::server).trimmed();
            // The box is at least 50 wide and grows with the text, as it cannot be edited: a
            // server text of width 30 gives 50, one of width 60 gives 61.
            return getkey(box.caption, field).width(std::max(50, textWidth(server) + 1)).readOnly().initially(server);
        }
        const auto browse = [this, field] {
            // A cancelled folder dialog returns an empty string, which blanks the box; start()
            // refuses a blank one.
            record().set(field, QFileDialog::getExistingDirectory(this, "請選擇一磁碟目錄", context().home.root()));
        };
        return getkey(box.caption, field)
            .width(50)
            .initially(QDir::toNativeSeparators(context().home.path(box.preset) + u'/'))
            .button("瀏覽", "請選擇一磁碟目錄", browse);
    }

    // Turns a box into the path handed to the job. For data on a server the box holds a
    // description and no path, so the program's own "data" folder is passed without a check that
    // it exists. Any other box must name an existing folder, or the job is refused with that box's
    // message.
    QString existingFolder(const FolderBox& box, const Field<QString>& field) const
    {
        if (isOnServer(box))
            return context().home.path("data");
        const QString folder = context().home.path(record()[field]);
        if (!QFileInfo(folder).isDir())
            throw Refusal(box.missing, Refusal::Tone::Stop);
        return folder;
    }

    // Both places are checked before the job runs, so a missing target is found before anything is
    // copied. On success a backup leaves the window open, while a job with `endsProgram` closes
    // the program.
    void start()
    {
        if (!confirm("請確定其他人員已離開系統，以免造成資料的流失"))
            return;
        if (isBlank(record()[Source]) || isBlank(record()[Target]))
            throw Refusal("目錄不可為空白，請輸入", Refusal::Tone::Stop);
        const QString source = existingFolder(m_job.source, Source);
        const QString target = existingFolder(m_job.target, Target);

        QString reason;
        try {
            if (m_job.run(*this, source, target, m_bar->progress())) {
                inform(m_job.doneMessage);
                if (m_job.endsProgram) {
                    workspace().endProgram();
                    dismiss();
                }
                return;
            }
        } catch (const Refusal&) {
            // Passed on untouched, so that a refusal from the job, such as a declined question in
            // askedBackUp(), is not reported as data in use.
            throw;
        } catch (const Error& error) {
            if (isDiskFull(error)) {
                m_bar->display(0);
                failed(m_job.failureTone, "磁碟空間不足," + m_job.title + "未完成", error);
                return;
            }
            // Other errors join the path of a job that returned false: the bar goes back to zero
            // and the in-use message follows, with this text as its detail. For a plain false the
            // detail stays empty.
            reason = error.message();
        }
        m_bar->display(0);
        msgbox(m_job.failureTone, record()[Source].trimmed() + "資料被暫用，請確定其他人都退出系統", reason);
    }

    // Overridden to do nothing, so a request to close the window has no effect here; the buttons
    // are the way out.
    void closeRequested() override {}

    FolderJob m_job;
    ProgressBar* m_bar = new ProgressBar;
};

/// A backup reads one moment of the data, so nobody has to leave.
bool alwaysBackUp(Context& context, const QString& source, const QString& target, const Progress& progress)
{
    backUp(context, source, target, progress);
    return true;
}

/// Empty data over a backup that holds some is what a failed copy of the data file looks like.
bool askedBackUp(Screen& screen, const QString& source, const QString& target, const Progress& progress)
{
    // Asks only when the target holds data that an empty source would replace. Any answer but yes
    // becomes a refusal, which start() lets through.
    Context& context = screen.context();
    if (!wouldReplaceDataWithNone(context, source, target))
        return alwaysBackUp(context, source, target, progress);
    if (screen.msgbox(MessageKind::NoYes, emptyOverDataQuestion(target)) != Answer::Yes)
        throw Refusal("備份未執行");
    // Calls backUp() directly because the user's consent has to be passed along, and
    // alwaysBackUp() has no parameter for it.
    backUp(context, source, target, progress, EmptyOverData::Confirmed);
    return true;
}

} // namespace

void registerBackupScreens(Registry& registry)
{
    // clang-format off
    registry.add("pbackup", FolderJob{
        .title = "資料庫備份",
        .source = {"資料庫來源", "data", "資料庫來源目錄不存在，請先建立", true},
        .target = BackupFolder,
        .run = askedBackUp,
        .doneMessage = "資料庫備份完成",
        .failureTone = MessageKind::Information}).modal();
    // The own data is the target here, so on a server engine it is the target box that becomes
    // read-only. The program ends after success because the open windows still work with what they
    // read before the restore.
    registry.add("preduce", FolderJob{
        .title = "資料庫還原",
        .source = BackupFolder,
        .target = {"資料還原目錄", "data", "資料庫還原目錄不存在，請先建立", true},
        .run = [](Screen& screen, const QString& source, const QString& target, const Progress& progress) {
            return restore(screen.context(), source, target, progress);
        },
        .doneMessage = "資料庫還原成功，請重新進入系統",
        .endsProgram = true,
        .failureTone = MessageKind::Stop}).modal();
    // clang-format on
}

} // namespace kevra
