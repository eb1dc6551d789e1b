/*
 * Puts a shell script named xdg-open ahead of the rest of PATH for the object's life, and reads
 * back the log that the script writes.
 */
#include "support/stand_in_opener.h"

#include <QFile>

namespace kevra {

StandInOpener::StandInOpener(int exitCode) : m_path(qgetenv("PATH"))
{
    QFile program(m_folder.filePath("xdg-open"));
    if (!program.open(QIODevice::WriteOnly))
        qFatal("no room for the stand-in opener");
    // $0 is the script's full path when found through PATH, so the log lands beside it, where
    // opened() looks.
    program.write(QString("#!/bin/sh\nprintf '%s\\n' \"$1\" >>\"$0.log\"\nexit %1\n").arg(exitCode).toUtf8());
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", m_folder.path().toLocal8Bit() + ':' + m_path);
}

StandInOpener::~StandInOpener()
{
    qputenv("PATH", m_path);
}

QStringList StandInOpener::opened() const
{
    QFile log(m_folder.filePath("xdg-open.log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace kevra
