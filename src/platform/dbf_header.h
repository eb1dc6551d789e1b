#pragma once

#include <QByteArray>

#include <optional>

namespace kevra {

/// The fixed start of a `.dbf` file.
struct DbfHeader {
    static constexpr int Size = 32;
    static constexpr int RecordCountOffset = 4;

    /// Missing bytes count as zero.
    static DbfHeader read(const QByteArray& start);

    bool hasKnownType() const;
    /// The whole records that a file of that length holds; nothing when the record length is 0.
    std::optional<quint32> recordsIn(qint64 fileLength) const;

    quint8 type = 0;
    quint32 recordCount = 0;
    quint16 headerLength = 0;
    quint16 recordLength = 0;
};

} // namespace kevra
