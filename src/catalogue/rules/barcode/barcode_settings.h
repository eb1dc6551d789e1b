#pragma once

#include "shell/settings.h"

namespace kevra {

enum class BarcodeContent { ItemCode, BarcodeNumber };
enum class BarcodeService { Font, LabelView, Sato, Argox, Godex, Csv, Tsc, Brother };

struct BarcodeSettings {
    /// A length that is blank or zero is the longest; any other is brought into its range.
    explicit BarcodeSettings(const Settings& settings);

    BarcodeContent content;
    BarcodeService service;
    int barcodeLength;
    int nameLength;
    /// Decimals and point included.
    int priceWidth;
    int priceDecimals;
    /// `plabelset` takes the place of the whole print.
    bool usesOwnProgram;
    QString printerName;
};

} // namespace kevra
