#pragma once

#include "base/error.h"
#include "platform/file_access.h"

#include <QString>

class QFileDevice;

namespace kevra {

class StoreError;

/// What was being done to a file when it failed.
enum class FileUse { Read, Write };

/// What went wrong with the file, in our words: it looks at the file and its folder rather than quoting the system.
QString fileProblem(const QFileDevice& file, FileUse use);
/// The file named and its problem in our words; what the system said goes to the day's log. A full disk is a
/// StoreError of the kind DiskFull, so that a caller may tell it apart.
Error fileFailure(const QFileDevice& file, FileUse use);

/// The disk was full and the file was not written, in our words; `said` is the system's, for the log.
StoreError diskFull(const QString& path, const QString& said = {});
/// Replaces the file whole or leaves the old one whole: the new bytes are written aside, synced, read back and
/// compared, and only then take the file's name. A new file gets `access`; one that is there keeps its mode unless
/// `access` is owner-only. A link at the file's name is replaced by the file, never written through. Throws Error, or
/// StoreError of the kind DiskFull when the disk is full.
void writeWholeFile(const QString& path, const QByteArray& bytes, FileAccess access = FileAccess::AsCreated);
/// As writeWholeFile(), for a draft at `path` that is to take the place of the file `named` later: a failure names
/// that file, which is the one the user knows.
void writeWholeFileAs(const QString& path, const QString& named, const QByteArray& bytes,
                      FileAccess access = FileAccess::AsCreated);
/// Puts the draft in the file's place in one step, a link there replaced rather than followed. Throws Error, and
/// the draft is gone.
void replaceFile(const QString& draft, const QString& path);
/// The same, naming the file `named` in a failure.
void replaceFileAs(const QString& draft, const QString& path, const QString& named);
/// Makes the bytes written to an open file reach the disk, and answers the system's error, 0 once they have.
using DiskSync = int (*)(int handle);
/// Puts another sync in the place of the system's for writeWholeFile(), and answers the one it replaces: a disk that
/// takes the bytes and fails them only at the sync, or keeps other bytes than it was given, cannot be had at will.
DiskSync replaceDiskSync(DiskSync sync);
/// Throws Error.
QByteArray readWholeFile(const QString& path);

} // namespace kevra
