#pragma once

#include "shell/context.h"
#include "store/table_copy.h"

namespace kevra {

class StagedFiles;

// A backup is a folder with the data as one SQLite file, whichever engine it came from, and the settings file.
// Folders are whole paths. The program's own data folder stands for its database, also when that is on a server.

inline constexpr char DataFileName[] = "kevra.db";
inline constexpr char SettingsFileName[] = "sysinit.ovl";

/// Whether a backup may put data that holds no rows in the place of a backup that holds some.
enum class EmptyOverData { Refused, Confirmed };

/// Other workstations may go on working. The backup that the folder held stays until the new one is verified.
void backUp(Context& context, const QString& dataFolder, const QString& target, const Progress& progress,
            EmptyOverData emptyOverData = EmptyOverData::Refused);
/// The same, leaving the last step to the caller.
void stageBackup(Context& context, const QString& dataFolder, const QString& target, StagedFiles& staged,
                 const Progress& progress, EmptyOverData emptyOverData = EmptyOverData::Refused);
/// The data holds no rows while the backup in `target` does: the user must say so before it is replaced.
bool wouldReplaceDataWithNone(Context& context, const QString& dataFolder, const QString& target);
/// The question to ask then.
QString emptyOverDataQuestion(const QString& target);
/// Backs up into a new folder `bak/yyyymmdd_hhmmss` and answers it.
QString makeDatedBackup(Context& context, const Progress& progress);

/// Refuses a folder without a sound backup that holds data.
std::unique_ptr<Database> openBackup(const QString& folder);

/// Replaces all data, and the settings except the choice of server. False when another workstation is in the system.
[[nodiscard]] bool restore(Context& context, const QString& source, const QString& dataFolder,
                           const Progress& progress);

bool isSameFolder(const QString& one, const QString& other);

} // namespace kevra
