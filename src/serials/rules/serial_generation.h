#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kevra {

/// What the generation area of a batch screen holds.
struct SerialRun {
    QString start;
    QString end;
    /// 0 takes the run from the start to the end serial.
    qint64 quantity = 0;
    /// How many characters at the right end of the start serial are the counter.
    int digits = 0;
    /// How many of those, from their left, run; 0 is all of them.
    int take = 0;
    bool descending = false;
};

struct GeneratedSerials {
    QStringList serials;
    /// What the end serial field shows afterwards.
    QString end;
    /// Set when a descending run met 0 before its quantity was reached; the serials made so far stand.
    std::optional<QString> stopped;
};

/// The most serials one generation makes: a batch is held in memory and shown in a grid, and a long range or a
/// nine-digit quantity would otherwise exhaust both.
inline constexpr qint64 LargestRun = 100000;

/// Throws Refusal for a start or end serial that gives no run, and for a run of more than LargestRun serials.
GeneratedSerials generateSerials(const SerialRun& run);

/// A scanned code as a serial: cut to the serial's width and then to the scan length, when that is above 0.
QString scannedSerial(const QString& code, int scanLength);

} // namespace kevra
