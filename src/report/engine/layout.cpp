/*
 * Finds layout files by name and reads them into Layouts. A search looks through the caller's
 * folder first and then the layouts built into the program, and the first match wins. loadLayout()
 * turns a missing, unreadable or wrongly encoded file into an Error before the text reaches
 * Layout::parse().
 */
#include "report/engine/layout.h"

#include "platform/whole_file.h"

#include <QDirIterator>
#include <QStringDecoder>

namespace kevra {
namespace {

constexpr auto ShippedFolder = ":/share/rpt";

QFileInfoList layoutsIn(const QString& folder, QDirIterator::IteratorFlags flags)
{
    QFileInfoList files;
    for (QDirIterator entries(folder, {"*.rpt"}, QDir::Files, flags); entries.hasNext();)
        files << entries.nextFileInfo();
    return files;
}

QFileInfoList shippedFiles()
{
    return layoutsIn(ShippedFolder, QDirIterator::Subdirectories);
}

} // namespace

QString layoutPath(const QString& name, const QString& layoutFolder)
{
    const auto own = layoutFolder.isEmpty() ? QFileInfoList() : layoutsIn(layoutFolder, {});
    for (const QFileInfo& file : own + shippedFiles()) {
        // completeBaseName() drops only the last suffix, so "a.b.rpt" answers to "a.b".
        if (file.completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
            return file.filePath();
    }
    return {};
}

Layout loadLayout(const QString& name, const QString& layoutFolder)
{
    const QString path = layoutPath(name, layoutFolder);
    if (path.isEmpty())
        throw Error(QString("報表格式檔 %1.rpt 不存在").arg(name));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QString("無法讀取報表格式檔 %1:%2").arg(path, fileProblem(file, FileUse::Read)),
                    file.errorString());
    // A built-in layout is named by its file alone, as its resource path means nothing to a user.
    const QString shownName = path.startsWith(ShippedFolder) ? QFileInfo(path).fileName() : path;
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Decoding happens on conversion to QString, so the type must be spelled out: with `auto`,
    // hasError() would be asked too early.
    const QString text = decoder(file.readAll());
    if (decoder.hasError()) {
        const auto line = text.left(text.indexOf(QChar::ReplacementCharacter)).count(u'\n') + 1;
        throw LayoutError(shownName, int(line), "檔案須以 UTF-8 編碼儲存");
    }
    return Layout::parse(text, shownName);
}

QStringList shippedLayouts()
{
    QStringList names;
    for (const QFileInfo& file : shippedFiles())
        names << file.completeBaseName();
    // QDirIterator promises no order.
    names.sort();
    return names;
}

} // namespace kevra
