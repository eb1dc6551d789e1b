#pragma once

#include <QString>

namespace kevra {

/// The folder that holds the settings file, `data`, `rpt`, `prg`, `bak`, `upd` and `jpg`.
class ProgramFolder {
public:
    explicit ProgramFolder(QString root);

    QString root() const { return m_root; }
    /// Existing names match whatever their case, either slash works, and a drive letter goes through drive().
    /// An absolute path stays where it is. The file need not exist.
    QString path(const QString& relative) const;
    /// As path(), creating the folder when it is missing, owner-only like those above it that it makes. Throws when
    /// it cannot.
    QString createFolder(const QString& relative) const;
    /// The per-installation program of that name, existing or not.
    QString program(const QString& name) const;
    /// The drive itself where the system has drives; elsewhere `drives/<letter>`, which may be a link.
    QString drive(QChar letter) const;

private:
    QString m_root;
};

} // namespace kevra
