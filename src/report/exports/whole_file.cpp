/*
 * Reads and writes files in one piece, throwing an Error when opening, writing or committing
 * fails.
 */
#include "report/exports/whole_file.h"

#include "base/error.h"

#include <QSaveFile>

namespace kevra {

void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // The bytes go to a temporary file that takes the old one's place at commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QString("無法寫入檔案 %1:%2").arg(path, file.errorString()));
}

QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QString("無法讀取檔案 %1:%2").arg(path, file.errorString()));
    return file.readAll();
}

} // namespace kevra
