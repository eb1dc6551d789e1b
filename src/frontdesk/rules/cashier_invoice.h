#pragma once

#include "frontdesk/rules/invoice_rolls.h"
#include "shell/settings.h"
#include "store/row.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

// The uniform invoice of a sale on a receipt-type invoice printer: rows of 24 bytes, seven items to a page.

namespace kevra {

inline constexpr int InvoiceRowBytes = 24;
inline constexpr int ItemsPerInvoicePage = 7;

enum class InvoicePrinterModel { Rpu420, Wp520 };

/// One invoice row: a page ends after a continuation row and after the change row; blank rows only feed.
struct InvoiceRow {
    enum class Kind { Text, Blank, Continued, Change };
    Kind kind = Kind::Text;
    QString text;
};

/// The rows of the whole invoice. `names` gives each line's goods name.
std::vector<InvoiceRow> invoiceRows(const Row& sale, const Rows& lines,
                                    const std::function<QString(const QString&)>& name, const Settings& settings);
int invoicePages(const Rows& lines);

/// The store's name, tax ID, address and telephone at the head of each page; empty without.
struct StoreBlock {
    QStringList lines;
};

/// The bytes of each page, in order, as the printer model wants them.
std::vector<QByteArray> invoicePageBytes(const std::vector<InvoiceRow>& rows, InvoicePrinterModel model,
                                         const StoreBlock& store);

class Context;
class Database;
class TillDevices;

/// The serial port of the invoice printer, 1 when the settings say 0.
int invoicePrinterPort(const Settings& settings);

inline constexpr char UsedUpMessage[] = "發票號碼已用完,請輸入另一組新的號碼";

/// What keeps a roll from giving a number: its data incomplete or inconsistent, or its range used up.
enum class RollFault { None, Wrong, UsedUp };
RollFault rollFault(const Row& roll);
/// Whether the sale's month is one of the roll's two.
bool rollServes(const Row& roll, QDate saleDate);

/// The roll in use, when it can invoice a sale of that date; else refuses with why not.
Row checkInvoiceRoll(Database& database, const Settings& settings, QDate saleDate);

/// The number that the till's invoice for a sale of that tax kind takes next from the roll in use, which is the one
/// the till holds for its next sheet when it holds one; empty without the roll. Takes nothing.
QString nextTillInvoice(Database& database, const Settings& settings, int taxmark,
                        const std::optional<HeldInvoiceNumber>& held);

/// Prints the sale's invoice on the special printer. Each page's number is taken, and held, before the page goes
/// out, and goes into the sale's `recpno` and `rem` once the page may be on paper. Refuses when the printer's port
/// fails or the roll runs out: the pages sent stay in the sale, and a number whose page never went out stays held
/// for the next sheet. A held number that the roll has given others past goes into `lapsed`, to be recorded void.
void printSpecialInvoice(Context& context, TillDevices& devices, Row& sale, const Rows& lines, const Row& roll,
                         const std::function<QString(const QString&)>& name, std::optional<HeldInvoiceNumber>& held,
                         QStringList& lapsed);

} // namespace kevra
