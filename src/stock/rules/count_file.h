#pragma once

#include "base/decimal.h"

#include <QByteArray>
#include <QString>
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
std::vector<CountRecord> readCountFile(const QByteArray& content, const CountFileLayout& layout);

} // namespace kevra
