#pragma once

#include "shell/settings.h"

namespace kevra {

struct PrintSettings {
    const Settings& settings;

    int defaultFileType() const { return settings.getmark(58).toInt(); }
    bool getPrnSetsUpPage() const { return settings.getmark(60) == "0"; }
    bool asksPageNumbers() const { return settings.getmark(78) == "1"; }
    bool setUpButtonSetsUpPage() const { return settings.getmark(85) == "1"; }
    bool layoutsTakePrinterPaper() const { return settings.getmark(92) != "0"; }
};

} // namespace kevra
