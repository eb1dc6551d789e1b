#pragma once

#include "base/decimal.h"

#include <QString>

namespace kevra {

/// An answer of the scale in its text form: the weight, a comma, then catties, taels and the rest of the weight
/// joined by points ("1.5,2.8.0"). What cannot be read is 0 or empty.
struct ScaleText {
    Decimal weight;
    QString catty;
    QString tael;
    QString rest;

    static ScaleText parse(QStringView text);
};

/// The electronic scale behind a serial port. How it speaks is the installation's: a host hands the tiles the
/// reader of its scale. A reading returns when it is over; 0 means nothing lies on the scale or nothing was read.
class ScaleReader {
public:
    virtual ~ScaleReader() = default;

    /// The weight in the scale's unit.
    virtual Decimal weight(int port) = 0;
    /// The weight with the same weight in the traditional units, as ScaleText reads it.
    virtual QString weightText(int port) = 0;
};

/// Reads up to `tries` times (0 counts as 1) and answers the first reading that is not 0, or 0.
Decimal firstWeight(ScaleReader& scale, int port, int tries);
/// The same in the text form; an answer whose weight is 0 counts as no reading.
ScaleText firstWeightText(ScaleReader& scale, int port, int tries);

} // namespace kevra
