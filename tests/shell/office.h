#pragma once

#include "shell/context.h"
#include "support/engines.h"
#include "support/files.h"
#include "support/refusal.h"

namespace kevra {

/// A program folder with its data on either engine, and a workstation whose clock stands at 5 March 2024, 09:30.
class OfficeTest : public EngineTest {
protected:
    OfficeTest()
    {
        scratch.configure(settings);
        settings.save();
        context.clock = [this] { return now; };
        context.refreshToday();
        context.openData();
    }

    Database& db() { return context.db(); }

    QDateTime now{QDate(2024, 3, 5), QTime(9, 30)};
    Context context{scratch.folder()};
    Settings& settings = context.settings;
};

} // namespace kevra
