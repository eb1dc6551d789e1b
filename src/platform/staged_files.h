#pragma once

#include "platform/whole_file.h"

#include <QStringList>

namespace kevra {

/// Copies through writeWholeFile(), so onto the disk itself and compared. Throws Error, or StoreError when the disk
/// is full.
void copyFile(const QString& source, const QString& target);

/// Files that are written aside and take their places only when all of them are whole. Without commit() they vanish.
class StagedFiles {
public:
    explicit StagedFiles(FileAccess access = FileAccess::AsCreated) : m_access(access) {}
    ~StagedFiles();
    Q_DISABLE_COPY_MOVE(StagedFiles)

    /// The name under which to write what is to become `target`. An owner-only file is made there at once, empty, and
    /// whatever is written over it keeps its mode.
    QString stage(const QString& target);
    /// Through writeWholeFile(); a failure names `target`, not its draft.
    void write(const QString& target, const QByteArray& bytes);
    void copy(const QString& source, const QString& target) { write(target, readWholeFile(source)); }
    void commit();

private:
    FileAccess m_access;
    QStringList m_targets;
};

} // namespace kevra
