#include "platform/compound_file.h"

#include "base/error.h"

#include <QString>
#include <QtEndian>

#include <functional>
#include <vector>

namespace kevra {

namespace {

constexpr quint32 EndOfChain = 0xFFFFFFFE;
/// Numbers above it mark free sectors and the allocation's own.
constexpr quint32 LastSector = 0xFFFFFFFA;
constexpr qsizetype HeaderSize = 512;
constexpr qsizetype EntrySize = 128;
constexpr qsizetype MiniSectorSize = 64;
constexpr int SectorsInHeader = 109;

[[noreturn]] void damaged()
{
    throw Error("活頁簿檔案有誤:檔案結構不完整");
}

quint32 u32(QByteArrayView bytes, qsizetype at)
{
    if (at < 0 || at + 4 > bytes.size())
        damaged();
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

quint16 u16(QByteArrayView bytes, qsizetype at)
{
    if (at < 0 || at + 2 > bytes.size())
        damaged();
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

std::vector<quint32> numbersIn(QByteArrayView bytes)
{
    std::vector<quint32> numbers;
    numbers.reserve(size_t(bytes.size() / 4));
    for (qsizetype at = 0; at + 4 <= bytes.size(); at += 4)
        numbers.push_back(u32(bytes, at));
    return numbers;
}

/// The units of a chain of the allocation table, from its first, in order. A chain that runs past the table or
/// round in a circle is damage.
QByteArray chained(quint32 first, const std::vector<quint32>& table, const std::function<QByteArrayView(quint32)>& unit)
{
    QByteArray bytes;
    size_t steps = 0;
    for (quint32 at = first; at != EndOfChain; at = table[at]) {
        if (at > LastSector || at >= table.size() || ++steps > table.size())
            damaged();
        bytes.append(unit(at));
    }
    return bytes;
}

class Container {
public:
    explicit Container(const QByteArray& file) : m_file(file)
    {
        if (file.size() < HeaderSize || !file.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
            damaged();
        const int shift = u16(file, 0x1E);
        if ((shift != 9 && shift != 12) || u16(file, 0x20) != 6)
            damaged();
        m_sectorSize = qsizetype(1) << shift;
        readAllocation();
        m_directory = chained(u32(file, 0x30), m_table, sectorOf());
    }

    QByteArray stream(QStringView wanted) const
    {
        for (qsizetype at = 0; at + EntrySize <= m_directory.size(); at += EntrySize) {
            const QByteArrayView entry = QByteArrayView(m_directory).sliced(at, EntrySize);
            const int nameBytes = std::min<int>(u16(entry, 0x40), 64);
            const QString name =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(entry.data()), std::max(nameBytes / 2 - 1, 0));
            if (entry[0x42] != 2 || name.compare(wanted, Qt::CaseInsensitive) != 0)
                continue;
            const quint32 size = u32(entry, 0x78);
            QByteArray bytes = size < u32(m_file, 0x38) ? fromMiniStream(u32(entry, 0x74))
                                                        : chained(u32(entry, 0x74), m_table, sectorOf());
            if (bytes.size() < qsizetype(size))
                damaged();
            bytes.truncate(size);
            return bytes;
        }
        return {};
    }

private:
    std::function<QByteArrayView(quint32)> sectorOf() const
    {
        return [this](quint32 sector) {
            const qsizetype start = (qsizetype(sector) + 1) * m_sectorSize;
            if (start >= m_file.size())
                damaged();
            return QByteArrayView(m_file).sliced(start, std::min(m_sectorSize, m_file.size() - start));
        };
    }

    /// The sectors of the allocation table are listed in the header and, beyond the first 109, in a chain of
    /// sectors of their own, each ending in the number of the next.
    void readAllocation()
    {
        const quint32 count = u32(m_file, 0x2C);
        if (qsizetype(count) * m_sectorSize > m_file.size())
            damaged();
        std::vector<quint32> sectors;
        for (int index = 0; index < SectorsInHeader && sectors.size() < count; ++index)
            sectors.push_back(u32(m_file, 0x4C + 4 * index));
        quint32 next = u32(m_file, 0x44);
        for (size_t steps = 0; sectors.size() < count; ++steps) {
            if (next > LastSector || steps > count)
                damaged();
            const std::vector<quint32> listed = numbersIn(sectorOf()(next));
            for (size_t index = 0; index + 1 < listed.size() && sectors.size() < count; ++index)
                sectors.push_back(listed[index]);
            next = listed.empty() ? EndOfChain : listed.back();
        }
        QByteArray table;
        for (const quint32 sector : sectors) {
            if (sector > LastSector)
                damaged();
            table.append(sectorOf()(sector));
        }
        m_table = numbersIn(table);
    }

    /// A stream shorter than the cut-off lives in small sectors of the root's stream.
    QByteArray fromMiniStream(quint32 first) const
    {
        const QByteArray mini = chained(u32(m_directory, 0x74), m_table, sectorOf());
        const std::vector<quint32> miniTable = numbersIn(chained(u32(m_file, 0x3C), m_table, sectorOf()));
        return chained(first, miniTable, [&](quint32 sector) {
            const qsizetype start = qsizetype(sector) * MiniSectorSize;
            if (start + MiniSectorSize > mini.size())
                damaged();
            return QByteArrayView(mini).sliced(start, MiniSectorSize);
        });
    }

    const QByteArray& m_file;
    qsizetype m_sectorSize = 0;
    std::vector<quint32> m_table;
    QByteArray m_directory;
};

} // namespace

QByteArray compoundStream(const QByteArray& file, QStringView name)
{
    return Container(file).stream(name);
}

} // namespace kevra
