#pragma once

#include "shell/program_folder.h"

#include <QStringList>

namespace kevra {

/// Puts the recording library into a program folder under a maker's file name.
class PrinterRecorder {
public:
    PrinterRecorder(const ProgramFolder& home, const QString& library);
    ~PrinterRecorder();

    void failAt(const char* function) const;
    /// "function|argument|argument" for each call since it was last asked.
    QStringList calls() const;

private:
    QString m_log;
};

/// The text of a file in code page 950.
QString readCp950(const QString& path);

} // namespace kevra
