#pragma once

#include "shell/context.h"

namespace kevra {

/// Creates `syskvlog` when it is missing. A table of the older layout gains `rem` and keeps its rows.
void crtkvlog(Database& database);

/// Appends a row, unless the log is off or its table is missing. `command` may be the name of a command-bar
/// button, such as "savebtn", which is stored as its word.
void insertlog(Context& context, const QString& screen, const QString& key, const QString& command,
               const QString& mark = {}, const QString& note = {}, const QString& remark = {});
/// The row that insertlog() stores.
Row changeLogRow(const Context& context, const QString& screen, const QString& key, const QString& command,
                 const QString& mark = {}, const QString& note = {}, const QString& remark = {});

/// The log is on and holds more than 10,000 rows.
bool changeLogNeedsArchive(Context& context);
/// Moves every row into a new CSV file in `upd` and answers its path; nothing when other workstations keep the
/// table busy. The rows go only once the file is safely written, and no earlier archive is replaced.
std::optional<QString> archiveChangeLog(Context& context);

/// Lists the positions of the settings strings that changed since it was made.
class ChksysMark {
public:
    explicit ChksysMark(Settings before) : m_before(std::move(before)) {}

    /// "<參 >  40:0/1,". No change gives an empty text, or a sentence when Settings::showsSettingsChanges() asks the
    /// caller to show the result.
    QString compare(const Settings& after) const;

private:
    Settings m_before;
};

} // namespace kevra
