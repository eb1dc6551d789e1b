#pragma once

#include <QString>

namespace kevra {

/// A real file system of a few kilobytes mounted on a folder, so that a write meets the disk-full error itself.
/// Mounting needs the right to; mounted() tells whether it was had.
class SmallDisk {
public:
    SmallDisk(const QString& folder, int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    /// Writes a file of zeros until the disk takes no more, so that the next write meets a full disk.
    void fill() const;

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace kevra
