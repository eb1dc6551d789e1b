/*
 * Gathers the addresses of the position constants into lists by area and hands them out as two
 * spans: the whole table, and the part that names a workstation's devices. The lists hold pointers
 * to inline constants, not copies, so an entry of either span can be compared with the address of
 * the constant itself. They are kept by hand: a constant left out of its section still compiles
 * and can be read by name, but allPositions does not return it.
 */
#include "shell/positions.h"

#include <initializer_list>
#include <vector>

namespace kevra {

namespace {

using Section = std::initializer_list<const Position*>;

using namespace pos;

// One list a section of the header, in its order.
// clang-format off
const Section Shell = {&renumbersAfterDelete, &hidesBrowseButton, &showsStatusBar, &upperCaseKeys,
    &commitAttempts, &lookupAttempts, &changeLogOn, &checksVersion, &usesPhraseSearchWindow, &showsSettingsChanges,
    &hidesExportButton, &hidesAdjustButton, &continuesWithoutAsking, &english, &switchesInputMethod, &dateForm, &loginCheck, &exportFileType, &printerSetUpTakesPage, &asksPageRange,
    &setUpButtonTakesPage, &layoutsTakePrinterPaper, &ownPictures, &pictureFolder, &logoPicture, &headerPicture};
// The names ending in Numbering are positions from pos. shell/numbering.h declares functions of
// the same names in kevra, so including it here would make them ambiguous. dealerPriceNames and
// singleAccountSwitch both start at byte 346 of string '2', so that byte is listed twice.
const Section BackOffice = {
    &classesLimitedToParent, &quantityDecimals, &priceDecimals, &amountDecimals, &attachmentDrive, &localCurrency,
    &stretchesPictures, &statementMark, &dealerPriceLevels, &purchaseBlankLines, &defaultTaxKind, &purchasesUseCurrencies, &itemMatching, &reportRules,
    &purchasePrintForm, &purchasePriceSource, &purchaseReturnPriceSource, &purchaseAddsItems,
    &purchaseReturnPrintForm, &dealerPrices, &averageCostFollowsChanges, &taxIsTyped, &statisticsIncludeTax,
    &accountYears,
    &customerNumbering, &customerLetter, &supplierNumbering, &supplierLetter, &staffNumbering, &staffLetter,
    &subClassNumbering, &subClassLetter, &middleClassNumbering, &middleClassLetter,
    &contractNumbering, &contractLetter, &depositNumbering, &depositLetter, &receiptNumbering, &receiptLetter,
    &refundNumbering, &refundLetter, &issueNumbering, &issueLetter, &returnNumbering, &returnLetter,
    &purchaseNumbering, &purchaseLetter, &purchaseReturnNumbering, &purchaseReturnLetter,
    &paymentNumbering, &paymentLetter,
    &singleAccount, &taxOnChoosingKind, &mailingLabelsFromFirst, &itemFieldCaptions, &customerFieldCaptions, &supplierFieldCaptions, &customerFieldsShown,
    &supplierFieldsShown, &dealerPriceNames, &singleAccountSwitch, &searchedItemFields, &searchedItemFieldCaptions,
    &checksTaxIds, &pointCustomers, &consignmentDealers,
    &barcodeContent, &barcodeService, &barcodeOwnProgram, &barcodeLabelLength, &nameLabelLength, &priceLabelLength, &labelPrinter, &sizeSeparator, &sizeCodes,
    &purchaseReturnCopyLines, &showsAvailability, &availabilityPeriod};
const Section Invoices = {&invoiceRoll, &invoiceRollNumbering, &invoiceRollLetter, &frontDeskModule,
    &ownReportDecimals, &reportAmountDecimals};
// receipts is spelt out by index: a fifth entry in the header's array would need its own four
// pointers here. priceKeypadSteps covers bytes 216 to 245 of string '2', inside itemFieldCaptions
// (174 to 253); at eight bytes a caption, that is from the third byte of the sixth caption to the
// end of the ninth.
const Section Cashier = {
    &duplicatePrinterOn, &duplicatePrinterPort, &invoicePrinterModel, &invoicePrinterStatusCode,
    &checkoutTestsInvoicePrinter, &itemSuffixesOn, &taxableSuffix, &taxFreeSuffix, &zeroRatedSuffix,
    &triplicatePrinterOn, &triplicatePrinter, &triplicateConnection, &listsIncludedTax, &invoiceLinesPerPage,
    &invoicePrintsStore, &cashDrawerOn, &cashDrawerPort, &drawerOnReceiptPrinter, &receiptOpensDrawer,
    &customerDisplayOn, &customerDisplayPort, &customerDisplayModel,
    &receipts[0].on, &receipts[0].printer, &receipts[0].port, &receipts[0].copies,
    &receipts[1].on, &receipts[1].printer, &receipts[1].port, &receipts[1].copies,
    &receipts[2].on, &receipts[2].printer, &receipts[2].port, &receipts[2].copies,
    &receipts[3].on, &receipts[3].printer, &receipts[3].port, &receipts[3].copies,
    &opensQuantityWindow, &frontDeskStore, &discountItem, &defaultMember,
    &otherPayment1, &otherPayment2, &otherPayment3, &priceKeypadSteps, &zeroTaxNumbersByDay, &issuesOnSave, &dispatchReport, &callNumbers, &displayOnTouch};
const Section Cheques = {&closingDate, &chequeDecimals};
// purchaseReturnShowsStore is byte 155, the middle of countColumns[0].start (154 to 156), so
// writing either can change the other.
const Section StockAndCash = {
    &stocktakingModule, &stocktakingNumbering, &stocktakingLetter,
    &countColumns[0].start, &countColumns[0].length, &countColumns[0].taken,
    &countColumns[1].start, &countColumns[1].length, &countColumns[1].taken,
    &countColumns[2].start, &countColumns[2].length, &countColumns[2].taken,
    &countColumns[3].start, &countColumns[3].length, &countColumns[3].taken,
    &purchaseReturnShowsStore,
    &sheetStaffLockedA, &sheetStaffLockedB,
    &cashBookModule, &receivableCashItem, &receivablesMakeVouchers, &payableCashItem, &payablesMakeVouchers,
    &voucherNumbering, &voucherLetter};
const Section Calls = {
    &callerIdMode, &telephonyFolder, &extensionSource, &stationExtension, &answersCalls,
    &phoneMessageNumbering, &phoneMessageLetter, &outsideLines, &callWindowSeconds};
const Section Messaging = {&smsProvider, &smsAccount, &smsPassword, &mailShowsWindow, &todoNumbering, &todoLetter};
const Section Serials = {&serialsModule, &serialCompareLength, &warrantyReportAtLogin};
// Bytes 91 and 92 of string '3', which sizeCodes (91 to 132) in BackOffice covers too.
const Section Touch = {&tileHostLabelSize};

// A subset of Cashier and Calls, repeated by hand, so a new device position has to be added both
// here and to its section. The receipts bring their switch, printer and port, but not copies,
// which names no device.
const std::initializer_list<const Position*> StationDevices = {
    &duplicatePrinterOn, &duplicatePrinterPort, &invoicePrinterModel, &invoicePrinterStatusCode,
    &triplicatePrinterOn, &triplicatePrinter, &triplicateConnection,
    &cashDrawerOn, &cashDrawerPort, &drawerOnReceiptPrinter,
    &customerDisplayOn, &customerDisplayPort, &customerDisplayModel,
    &receipts[0].on, &receipts[0].printer, &receipts[0].port,
    &receipts[1].on, &receipts[1].printer, &receipts[1].port,
    &receipts[2].on, &receipts[2].printer, &receipts[2].port,
    &receipts[3].on, &receipts[3].printer, &receipts[3].port,
    &callerIdMode, &outsideLines};
// clang-format on

} // namespace

std::span<const Position* const> allPositions()
{
    // Built once, on the first call, and not changed afterwards, so the spans handed out stay
    // valid.
    static const std::vector<const Position*> all = [] {
        std::vector<const Position*> gathered;
        // Copies only each list's pointer and length, not its entries. A new section has to be
        // named here too, or its positions stay out of the result.
        for (const Section& section :
             {Shell, BackOffice, Invoices, Cashier, Cheques, StockAndCash, Calls, Messaging, Serials, Touch})
            gathered.insert(gathered.end(), section.begin(), section.end());
        return gathered;
    }();
    return all;
}

std::span<const Position* const> stationDevices()
{
    // The list's array has static lifetime, so it is handed out without a copy.
    return {StationDevices.begin(), StationDevices.end()};
}

} // namespace kevra
