#pragma once

#include "base/dates.h"
#include "store/row.h"

#include <functional>

namespace kevra {

/// What a report screen hands over: the rows in print order, and the named values (criteria, totals).
struct Report {
    QString layout;
    Rows rows;
    Row values;
};

/// What is the same for every report of an installation.
struct ReportStyle {
    /// A file here takes the place of the shipped layout of its name.
    QString layoutFolder;
    DateFormat dateFormat = DateFormat::Dotted;
    int quantityDecimals = 0;
    int priceDecimals = 0;
    int amountDecimals = 0;
    /// What every layout may read: the company's title fields, `_xtoday`, `_xnowuser` and `_xnowname`.
    Row values;
    /// Turns a stored picture name into a path of this machine.
    std::function<QString(const QString&)> picturePath;
};

using Progress = std::function<void(int done, int total)>;

} // namespace kevra
