/*
 * Mounts a memory file system of a given size over a folder, so that a test can run out of space
 * there.
 */
#include "support/small_disk.h"

#include <QFile>

#include <sys/mount.h>

namespace kevra {

SmallDisk::SmallDisk(const QString& folder, int kilobytes) : m_folder(folder)
{
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    m_mounted = ::mount("kevra-small-disk", folder.toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        options.constData())
                == 0;
}

void SmallDisk::fill() const
{
    QFile filler(m_folder + "/filler");
    // Unbuffered, so that a full disk shows in the result of write() at once and ends the loop.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(512, '\0');
    while (filler.write(block) == block.size()) {
    }
}

SmallDisk::~SmallDisk()
{
    // A detaching unmount succeeds even while files there are still open.
    if (m_mounted)
        ::umount2(m_folder.toLocal8Bit().constData(), MNT_DETACH);
}

} // namespace kevra
