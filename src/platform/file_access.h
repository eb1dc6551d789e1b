#pragma once

#include <QString>

namespace kevra {

/// Who may read what a backup writes: it holds the sealed secrets and the users' password hashes.
enum class FileAccess { AsCreated, OwnerOnly };

/// Readable and writable by its owner alone: a file 0600, a folder 0700. Throws Error.
void makeOwnerOnly(const QString& path);
/// Nobody but its owner may read it, write it or enter it.
bool isOwnerOnly(const QString& path);
/// An empty file that nobody else may read from its first byte on, in place of whatever had that name. Throws Error.
void createOwnerOnlyFile(const QString& path);
/// The folder, with those above it that are missing, each made owner-only from its creation on; a folder that was
/// there already stays as it is. Throws Error.
QString createFolders(const QString& path);
/// As createFolders(), the folder itself owner-only even when it was there already. Throws Error.
QString createOwnerOnlyFolder(const QString& path);
/// The folder and everything in it owner-only, for what was made before it was, or copied in. False when something,
/// such as another user's file, stayed as it was.
bool makeAllOwnerOnly(const QString& folder);

} // namespace kevra
