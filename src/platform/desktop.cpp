#include "platform/desktop.h"

#include "base/error.h"
#include "platform/command.h"
#include "platform/windows_version.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace kevra {

namespace {

/// The opener answers once it has handed the file on; on some desktops it stays as long as the program it started.
constexpr std::chrono::seconds OpenerPatience{3};

/// A file's absolute path, or an encoded address.
bool handToDesktop(const QString& target)
{
#ifdef Q_OS_WIN
    const QUrl url = QUrl::fromUserInput(target);
    return QDesktopServices::openUrl(url);
#else
    // QDesktopServices answers as soon as the opener has started, and so never hears that nothing took the file.
    return ExternalCommand{"xdg-open", {target}}.handOver(OpenerPatience);
#endif
}

} // namespace

void openWithDesktop(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists())
        throw Error("找不到檔案:" + path);
    if (!handToDesktop(file.absoluteFilePath()))
        throw Error("沒有可開啟此檔案的程式:" + QDir::toNativeSeparators(file.absoluteFilePath()));
}

void openWebPage(const QString& address)
{
    const QUrl url(address.contains("://") ? address : "https://" + address);
    if ((url.scheme() != "http" && url.scheme() != "https") || !handToDesktop(QString::fromLatin1(url.toEncoded())))
        throw Error("無法開啟網址:" + address);
}

void startCalculator()
{
    const auto calculator = firstInstalled(
        {{"gnome-calculator"}, {"kcalc"}, {"mate-calc"}, {"galculator"}, {"qalculate-gtk"}, {"xcalc"}, {"calc.exe"}});
    if (!calculator || !calculator->start())
        throw Error("找不到計算機程式");
}

void switchInputMethod(bool chinese)
{
    const auto command = firstInstalled({{"fcitx5-remote", {chinese ? "-o" : "-c"}},
                                         {"fcitx-remote", {chinese ? "-o" : "-c"}},
                                         {"ibus", {"engine", chinese ? "chewing" : "xkb:us::eng"}}});
    // Waited for, or leaving one field could overtake entering the next.
    constexpr std::chrono::milliseconds limit{300};
    if (command)
        command->run(limit);
}

void bellbox(const QString& wavePath)
{
    const QFileInfo file(wavePath);
    const QString path = file.absoluteFilePath();
    const auto player = firstInstalled({{"paplay", {path}}, {"pw-play", {path}}, {"aplay", {"-q", path}}});
    if (player && file.isFile())
        player->start();
}

QString machineName()
{
    return QSysInfo::machineHostName().section(u'.', 0, 0);
}

QString osUserName()
{
#ifdef Q_OS_UNIX
    const passwd* const account = getpwuid(geteuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString::number(geteuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

bool operatingSystemIsSupported()
{
    const auto windows = WindowsVersion::running();
    return !windows || windows->isSupported();
}

} // namespace kevra
