#include "shell/start_checks.h"

#include "base/text.h"
#include "platform/desktop.h"
#include "platform/file_access.h"
#include "schema/creation.h"
#include "shell/version.h"

#include <QFile>
#include <QFileInfo>

namespace kevra {

namespace {

constexpr char OlderProgramCode[] = "KVERP_REV60";
constexpr int CodeStart = 2;

/// A settings file copied in by hand comes with the copier's mode, and it holds the sealed secrets and a password hash.
/// One that belongs to another user stays as it is: that is no reason to keep the company from working.
void keepSettingsPrivate(const ProgramFolder& home)
{
    const QString file = home.path("sysinit.ovl");
    if (!QFile::exists(file) || isOwnerOnly(file))
        return;
    try {
        makeOwnerOnly(file);
    } catch (const Error&) {
    }
}

/// Folders made by an earlier version, or files copied in by hand, for anyone to read or to add to: a program in
/// `prg` or a layout in `rpt` runs in the clerk's account, and the backups hold what the data does.
void keepFoldersPrivate(const ProgramFolder& home)
{
    // One that belongs to another user stays as it is, as the settings file does.
    try {
        makeOwnerOnly(home.root());
    } catch (const Error&) {
    }
    for (const char* name : {"data", "rpt", "prg", "tmp", "bak", "upd", "jpg", "log", "drives"}) {
        if (const QString folder = home.path(name); QFileInfo(folder).isDir())
            makeAllOwnerOnly(folder);
    }
}

} // namespace

void keepProgramFolderPrivate(const ProgramFolder& home)
{
    keepSettingsPrivate(home);
    keepFoldersPrivate(home);
}

bool takeServiceMarker(const ProgramFolder& home)
{
    return QFile::remove(home.path("sysinit.exe"));
}

void checkInstallation(Context& context)
{
    if (!operatingSystemIsSupported() && !QFile::exists(context.home.path("sysinit.pas")))
        throw Refusal("本版本與作業系統有相容性問題,無法使用,必須升級才能使用!", Refusal::Tone::Stop);

    const QString stored = context.settings.value(setting::program);
    const QString code = stored.mid(CodeStart).trimmed();
    if (code == OlderProgramCode) {
        context.settings.setValue(setting::program, stored.left(CodeStart) + ProgramCode);
        context.settings.save();
        throw Refusal("版本調整完成,請重新進入");
    }
    if (code != ProgramCode)
        throw Refusal("版本不符,無法使用", Refusal::Tone::Stop);
}

bool structureUpdateIsDue(const Settings& settings)
{
    return settings.checksVersion() && settings.value(setting::updatedVersion).trimmed() != ProgramVersion;
}

bool recordUpdatedVersion(Context& context)
{
    if (!structureIsCurrent(context.db()))
        return false;
    context.settings.setValue(setting::updatedVersion, ProgramVersion);
    context.settings.save();
    return true;
}

QString mainWindowTitle(const Settings& settings)
{
    return QString("Kevra設備租賃管理系統 公司名稱:%1   軟體版本:V%2")
        .arg(withoutBlanks(settings.company().title), ProgramVersion);
}

} // namespace kevra
