#pragma once

#include "base/decimal.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace kevra {

class Settings;

/// Where a count terminal writes each field of a line, in bytes from 1.
struct CountFileLayout {
    struct Field {
        int start = 0;
        int length = 0;
        bool isRead = false;
    };
    Field goods, quantity, lot, store;

    /// At least one field is read.
    bool readsAnything() const;
};

CountFileLayout countFileLayout(const Settings& settings);

/// One line of the file as the terminal counted it.
struct CountRecord {
    QString goods;
    Decimal quantity;
    QString lot;
    QString store;

    friend bool operator==(const CountRecord&, const CountRecord&) = default;
};

/// Only the first 250 bytes of a line count. A quantity wider than the counted quantity of a sheet line is refused.
/// Fields are cut as code page 950 bytes and decoded afterwards; a character that a field boundary halves is left out.
CountRecord readCountLine(QByteArrayView line, const CountFileLayout& layout);

/// Hands each record of a count file to `take` in order, with how far through the file it is, in thousandths. Each
/// call walks through the file anew.
using CountRecords = std::function<void(const std::function<void(const CountRecord& record, int permille)>& take)>;

/// The file's records, read from its content at each walk, so that a file of a million lines is never held as
/// records. A line that cannot be read is refused with its number.
CountRecords countRecords(QByteArray content, CountFileLayout layout);
/// The same, read from the file at `path` a line at a time at each walk, so that nothing waits for the whole file
/// before its walk tells how far it is. A file that cannot be read is refused with its problem.
CountRecords countFileRecords(QString path, CountFileLayout layout);
std::vector<CountRecord> readCountFile(const QByteArray& content, const CountFileLayout& layout);

} // namespace kevra
