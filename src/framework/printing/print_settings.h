/*
 * Reads the printing choices out of the settings afresh at each call, keeping no copies.
 */
#pragma once

#include "shell/settings.h"

namespace kevra {

struct PrintSettings {
    const Settings& settings;

    // The first character as a number; 0 when it is no digit or missing.
    int defaultFileType() const { return settings.get(pos::exportFileType).left(1).toInt(); }
    bool getPrnSetsUpPage() const { return settings.is(pos::printerSetUpTakesPage, u"0"); }
    bool asksPageNumbers() const { return settings.is(pos::asksPageRange, u"1"); }
    bool setUpButtonSetsUpPage() const { return settings.is(pos::setUpButtonTakesPage, u"1"); }
    // Anything but "0" means yes.
    bool layoutsTakePrinterPaper() const { return !settings.is(pos::layoutsTakePrinterPaper, u"0"); }
};

} // namespace kevra
