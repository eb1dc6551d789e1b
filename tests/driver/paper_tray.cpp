/*
 * Sends a station's printing to a PDF and reads it back as pages of text.
 */
#include "driver/paper_tray.h"

#include "framework/printing/printer.h"

#include <QProcess>

namespace kevra {

PaperTray::PaperTray(Station& station) : m_path(station.context().tempPath("pdf"))
{
    station.mainWindow().workspace().shared<Printer>().device.setOutputFileName(m_path);
}

QStringList PaperTray::take()
{
    QProcess reader;
    reader.start("pdftotext", {"-layout", m_path, "-"});
    reader.waitForFinished();
    QFile::remove(m_path);
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split(u'\f');
    // A form feed ends each page, so the last piece is empty; empty output gives only that piece,
    // hence no pages.
    pages.removeLast();
    return pages;
}

} // namespace kevra
