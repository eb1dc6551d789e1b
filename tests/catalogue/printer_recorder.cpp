/*
 * Copies a recording library under a driver's file name and passes it the log path and the
 * function to fail through environment variables. These hold for the whole process, so the
 * destructor clears them and two recorders cannot be used side by side.
 */
#include "catalogue/printer_recorder.h"

#include "base/text.h"

namespace kevra {

PrinterRecorder::PrinterRecorder(const ProgramFolder& home, const QString& library) : m_log(home.path("printer.log"))
{
    QFile::copy(RECORDING_PRINTER, home.path(library));
    qputenv("PRINTER_LOG", m_log.toUtf8());
}

PrinterRecorder::~PrinterRecorder()
{
    qunsetenv("PRINTER_LOG");
    qunsetenv("PRINTER_FAILS");
}

void PrinterRecorder::failAt(const char* function) const
{
    qputenv("PRINTER_FAILS", function);
}

QStringList PrinterRecorder::calls() const
{
    const QString text = readCp950(m_log);
    QFile::remove(m_log);
    return text.split(u'\n', Qt::SkipEmptyParts);
}

QString readCp950(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? fromCp950(file.readAll()) : QString();
}

} // namespace kevra
