#pragma once

#include "maintenance/rules/backup.h"

namespace kevra {

/// Seven folders on the backup drive, one for each day of the week, each with the data, the layouts, the
/// per-installation programs and the settings file.
class WeekdayBackup {
public:
    static constexpr int Steps = 8;

    explicit WeekdayBackup(Context& context);

    bool driveExists() const;
    QString baseFolder() const;
    /// Once the folders exist: the loss of one disk would take the data and these backups together.
    bool sharesDiskWithData() const;
    /// The base folder, its seven days and today's sub-folders. Throws when it cannot.
    void createFolders() const;
    /// Last week's backup stays until today's is verified. `onStep` is told the step at hand, from 1, time and again.
    void run(const std::function<void(int)>& onStep, EmptyOverData emptyOverData = EmptyOverData::Refused) const;
    /// Today's folder holds data while ours holds none.
    bool replacesDataWithNone() const;
    QString dataFolder() const { return today("data"); }

    /// "1>>2>>3--4--5--6--7--OK" for step 3.
    static QString stepLine(int step);

private:
    QString today(const QString& name = {}) const;

    Context& m_context;
    QString m_drive;
};

} // namespace kevra
