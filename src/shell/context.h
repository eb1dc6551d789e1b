#pragma once

#include "base/trace.h"
#include "platform/raw_printer.h"
#include "platform/serial_port.h"
#include "schema/creation.h"
#include "shell/mail_account.h"
#include "shell/program_folder.h"
#include "shell/rights.h"
#include "shell/settings.h"
#include "store/database.h"

#include <QDateTime>

namespace kevra {

/// One running workstation: its folder, settings, user, clock and database.
class Context {
public:
    /// Creates the program folder and its sub-folders, and creates or reads the settings file. An unreadable one
    /// throws and is left as it is. The database is not touched.
    explicit Context(const QString& folder);

    /// Where the settings say the data lives, as they stand at the first use.
    Database& db();
    /// Announces this workstation and creates whatever tables are missing, telling `building` of each it creates, as
    /// the first start on a new database does.
    void openData(const TableBuilding& building = {});

    /// The working date. It moves on only with refreshToday(), which a screen calls as it opens.
    QDate today() const { return m_today; }
    void refreshToday() { m_today = clock().date(); }
    /// Tells this run from every other in the change log.
    QString runId() const { return m_runId; }

    /// Everything while the login is off or the cell is unset.
    Rights rights(Cell cell) const;
    /// For a button that writes the document of another screen, named as the menu opens it: refuses unless the user
    /// may open that screen and add with it.
    void refuseUnlessMayAdd(const QString& screen) const;
    bool seesCosts() const { return !settings.loginOn() || user.seesCosts; }
    bool changesPrices() const { return !settings.loginOn() || user.changesPrices; }
    bool discountsRestricted() const { return settings.loginOn() && user.discountsRestricted; }

    /// That of the settings; `tmp` in the program folder when they name none that can be created.
    QString tempFolder() const;
    /// Port 1 to 12 as this workstation's settings map it, logging to the trace. Not yet opened.
    SerialPort serialPort(int number) const;

    /// A fresh name in it, such as "…/tmp/_4K0ZP81QA.csv". No file is made.
    QString tempPath(const QString& extension) const;

    ProgramFolder home;
    Settings settings;
    User user;
    /// The fault and device log, `log` in the program folder.
    Trace trace;
    /// The front desk's shift: every new sale takes it. A shift change sets it, a clock-out blanks it.
    QString tillShift;
    /// Raw bytes to printers by name; tests put a sink in its place.
    std::shared_ptr<RawPrinter> rawPrinter = systemRawPrinter();
    /// Where mail goes out; a test hands in its own server.
    std::function<SmtpAccount(const Settings&)> mailAccount = defaultMailAccount;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    /// Whether a preview may lay out its next page while it waits for the user. A test holds it back to look at a
    /// preview whose later pages have not come yet, however quick the machine.
    std::function<bool()> laysOutInTurn = [] { return true; };

private:
    QDate m_today;
    QString m_runId;
    std::unique_ptr<Database> m_database;
};

} // namespace kevra
