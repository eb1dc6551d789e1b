#pragma once

#include "report/engine/report.h"

#include <optional>

namespace kevra {

struct ValueFormat {
    enum class Kind { Plain, Number, Quantity, Price, Amount, Fixed, Percent, Date };

    Kind kind = Kind::Plain;
    int decimals = 0; ///< Of Fixed and Percent.

    /// Reads "amount", "fixed2", "percent1" and the like.
    static std::optional<ValueFormat> parse(const QString& word);
    /// Empty for Plain.
    QString word() const;
    bool isNumeric() const { return kind != Kind::Plain && kind != Kind::Date; }
    friend bool operator==(const ValueFormat&, const ValueFormat&) = default;
};

/// A text stays as it is under every format.
QString formatValue(const Value& value, ValueFormat format, const ReportStyle& style);

} // namespace kevra
