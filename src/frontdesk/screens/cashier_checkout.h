#pragma once

#include "frontdesk/rules/cashier_save.h"
#include "frontdesk/rules/standard_invoice.h"
#include "frontdesk/rules/stopped_checkout.h"

#include <functional>
#include <optional>

// The cashier's checkout: the payment, the contract number, the invoice and the one save, and the retry of a
// checkout that stopped after its numbers and paper went out.

namespace kevra {

class CustomerDisplay;
class Screen;
class TillDevices;

class CashierCheckout {
public:
    /// `show` brings the till's fields into line with the sale.
    CashierCheckout(Screen& till, TillDevices& devices, CustomerDisplay& display, GoodsNames names,
                    std::function<void()> show);

    /// The till opens: the sheets that its last run left void, as it died before it could tell, are told.
    void start();
    /// Checks the sale out; true once it is stored, its receipts printed and its change shown. Stopped, it leaves
    /// the sale on the till as it now stands, with the numbers and the invoice that went out, for a retry.
    bool run(Sale& sale);
    /// The sale leaves the till unstored: an invoice printed for it is written off as void. A write-off that fails
    /// is told and waits for the next checkout.
    void drop();
    /// The till closes: as drop(), and a number taken for a sheet that never went out goes back to the roll, or is
    /// recorded void when the roll has given others since, as is one let go at a checkout whose void failed.
    void close();
    /// The number of the next sheet of the sale's kind, as the clerk matches it against the paper in the printer.
    QString nextInvoice(const Sale& sale);

private:
    std::optional<Choice> takePayment(Sale& sale);
    /// The contract number and the invoice as the till prints it. False when the checkout must stop.
    bool numberAndInvoice(Sale& sale, bool prints, QDate saleDate);
    bool drawAndPrint(Sale& sale, bool prints, QDate saleDate);
    /// Tells the cashier of each number that the roll gave for a sheet that never went out, void since its take.
    void tellLapsed();
    void writeOffStopped();
    bool store(Sale& sale, const SaleNumbers& numbers);
    /// The receipts, the drawer and the change of a stored sale.
    void finishStored(const Row& sold);
    /// After a save whose outcome the till did not learn: the contract when the books hold it, which the cashier
    /// is told, and which the till no longer retries or voids.
    std::optional<Row> storedAfterAll();
    void showAsItStands() noexcept;

    Screen& m_till;
    TillDevices& m_devices;
    CustomerDisplay& m_display;
    GoodsNames m_names;
    std::function<void()> m_show;
    std::optional<StoppedCheckout> m_stopped;
    /// Taken for a sheet that has not gone out: the next sheet is given it.
    std::optional<HeldInvoiceNumber> m_held;
    /// Given by the roll for sheets that never went out, and passed since: void, until recorded so.
    QStringList m_lapsed;
    /// The last save failed, perhaps after its commit reached the books.
    bool m_saveUnsure = false;
    /// Whether the voids of the last run are told; at the next checkout when the books could not say at the start.
    bool m_started = false;
};

} // namespace kevra
