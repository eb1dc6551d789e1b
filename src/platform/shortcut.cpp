#include "platform/shortcut.h"

#include "base/error.h"
#include "platform/whole_file.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace kevra {

namespace {

#ifdef Q_OS_WIN

constexpr auto Extension = ".lnk";

bool write(const QString& path, const Shortcut& shortcut, bool)
{
    QFile::remove(path);
    return QFile::link(shortcut.target, path);
}

#else

constexpr auto Extension = ".desktop";

QString entry(const QString& key, QString value)
{
    return key + u'=' + value.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r") + u'\n';
}

QString asOneArgument(QString path)
{
    static const QRegularExpression special(R"((["`$\\]))");
    return u'"' + path.replace(special, R"(\\1)").replace("%", "%%") + u'"';
}

bool write(const QString& path, const Shortcut& shortcut, bool english)
{
    const QString text = "[Desktop Entry]\n" + entry("Type", "Application") + entry("Name", shortcut.name)
                         + entry("Comment", english ? "Shortcut that runs Kevra" : "Kevra 執行捷徑")
                         + entry("Exec", asOneArgument(shortcut.target)) + entry("Path", shortcut.workingFolder)
                         + entry("Icon", shortcut.icon);
    writeWholeFile(path, text.toUtf8());
    return QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

#endif

} // namespace

QString genlnk(const Shortcut& shortcut, bool english)
{
    const QDir desktop(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    const QString path = desktop.filePath(QFileInfo(shortcut.name).fileName() + Extension);
    if (!desktop.mkpath(".") || !write(path, shortcut, english))
        throw Error("無法建立捷徑:" + path);
    return path;
}

} // namespace kevra
