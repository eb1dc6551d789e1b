#pragma once

#include "frontdesk/rules/standard_invoice.h"

// What the checkout prints on paper: the standard-format invoice before the save and the receipts after it.

namespace kevra {

class Screen;
class TillDevices;

/// Takes the sale's invoice and contract numbers and prints the invoice by layout on the invoice printer, or through
/// the site's program on the invoice port. False, with the reason shown, when the checkout must stop.
bool printStandardInvoice(Screen& screen, TillDevices& devices, Sale& sale, const GoodsNames& name,
                          std::optional<HeldInvoiceNumber>& held, QStringList& lapsed);

/// The receipts of the stored sale. A receipt whose port will not open is left out, one that fails is told; nothing
/// here undoes the sale.
void printReceipts(Screen& screen, TillDevices& devices, const QString& contract);

} // namespace kevra
