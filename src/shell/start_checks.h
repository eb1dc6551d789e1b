#pragma once

#include "shell/context.h"

namespace kevra {

/// The program folder, its settings file and every folder that the program keeps in it their owner's alone, down to
/// the last file, for what an earlier version made or a copy by hand left. Each start does it first, whichever way the
/// start goes on from there; what belongs to another user stays as it is.
void keepProgramFolderPrivate(const ProgramFolder& home);

/// True once for each service marker `sysinit.exe`, which it deletes: the service window opens instead of the desk.
bool takeServiceMarker(const ProgramFolder& home);

/// Throws Refusal when the program must end at once: on an unsupported system, with another program's settings file,
/// or after bringing the file's older program code up to date.
void checkInstallation(Context& context);

/// The structure update has not run for this version yet.
bool structureUpdateIsDue(const Settings& settings);
/// Records this version as updated, but only when the stored structure is current.
bool recordUpdatedVersion(Context& context);

QString mainWindowTitle(const Settings& settings);

} // namespace kevra
