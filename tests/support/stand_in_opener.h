#pragma once

#include <QStringList>
#include <QTemporaryDir>

namespace kevra {

/// For as long as it lives, the desktop's opener found on the search path is a stand-in that writes down what it is
/// given and ends with `exitCode`: 0 as when a program took the file, 3 or 4 as when none would. The test programs
/// keep one that refuses all the time, so that nothing they export is ever opened for real.
class StandInOpener {
public:
    explicit StandInOpener(int exitCode);
    ~StandInOpener();
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    /// What it was asked to open, in order.
    QStringList opened() const;

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};

} // namespace kevra
