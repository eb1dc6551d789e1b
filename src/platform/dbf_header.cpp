#include "platform/dbf_header.h"

#include <QtEndian>

namespace kevra {

DbfHeader DbfHeader::read(const QByteArray& start)
{
    const QByteArray bytes = start.leftJustified(Size, '\0', true);
    return {.type = quint8(bytes[0]),
            .recordCount = qFromLittleEndian<quint32>(bytes.data() + RecordCountOffset),
            .headerLength = qFromLittleEndian<quint16>(bytes.data() + 8),
            .recordLength = qFromLittleEndian<quint16>(bytes.data() + 10)};
}

bool DbfHeader::hasKnownType() const
{
    constexpr quint8 known[] = {0x02, 0x03, 0x30, 0x31, 0x32, 0x43, 0x63, 0x83, 0x8B, 0xCB, 0xF5, 0xFB};
    return std::ranges::count(known, type) > 0;
}

std::optional<quint32> DbfHeader::recordsIn(qint64 fileLength) const
{
    if (recordLength == 0)
        return {};
    return quint32(std::max<qint64>(0, fileLength - headerLength) / recordLength);
}

} // namespace kevra
