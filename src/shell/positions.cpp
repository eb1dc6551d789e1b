#include "shell/positions.h"

#include <initializer_list>
#include <vector>

namespace kevra {

namespace {

using Section = std::initializer_list<const Position*>;

// One list a section of the header, in its order.
const Section Shell = {};
const Section BackOffice = {};
const Section Invoices = {};
const Section Cashier = {&pos::defaultInvoiceKind,
                         &pos::saleCurrency,
                         &pos::dealerPrices,
                         &pos::invoiceRollInUse,
                         &pos::specialInvoicePrinter,
                         &pos::invoicePrinterPort,
                         &pos::invoicePrinterModel,
                         &pos::checksInvoicePrinter,
                         &pos::ownItemSuffixes,
                         &pos::taxableSuffix,
                         &pos::standardInvoice,
                         &pos::standardInvoiceBySerial,
                         &pos::invoiceItemsPerPage,
                         &pos::invoiceStoreBlock,
                         &pos::drawerOn,
                         &pos::drawerPort,
                         &pos::drawerOnReceiptPrinter,
                         &pos::drawerAfterReceipt,
                         &pos::displayOn,
                         &pos::displayPort,
                         &pos::displayModel,
                         &pos::displayShowsTotal,
                         &pos::receiptPrinters[0].on,
                         &pos::receiptPrinters[0].printer,
                         &pos::receiptPrinters[0].port,
                         &pos::receiptPrinters[0].copies,
                         &pos::receiptPrinters[1].on,
                         &pos::receiptPrinters[1].printer,
                         &pos::receiptPrinters[1].port,
                         &pos::receiptPrinters[1].copies,
                         &pos::receiptPrinters[2].on,
                         &pos::receiptPrinters[2].printer,
                         &pos::receiptPrinters[2].port,
                         &pos::receiptPrinters[2].copies,
                         &pos::receiptPrinters[3].on,
                         &pos::receiptPrinters[3].printer,
                         &pos::receiptPrinters[3].port,
                         &pos::receiptPrinters[3].copies,
                         &pos::panelAfterTile,
                         &pos::frontDeskStore,
                         &pos::discountItem,
                         &pos::defaultMember,
                         &pos::otherMeansNames[0],
                         &pos::otherMeansNames[1],
                         &pos::otherMeansNames[2],
                         &pos::directDispatch,
                         &pos::contractForm,
                         &pos::callNumbers};
const Section Cheques = {};
const Section StockAndCash = {};
const Section Calls = {};
const Section Messaging = {};
const Section Serials = {};
const Section Touch = {};

} // namespace

std::span<const Position* const> allPositions()
{
    static const std::vector<const Position*> all = [] {
        std::vector<const Position*> gathered;
        for (const Section& section :
             {Shell, BackOffice, Invoices, Cashier, Cheques, StockAndCash, Calls, Messaging, Serials, Touch})
            gathered.insert(gathered.end(), section.begin(), section.end());
        return gathered;
    }();
    return all;
}

} // namespace kevra
