#pragma once

#include "schema/tables.h"
#include "store/table.h"

// Fields of the cashier's screen and its payment window that belong to no table.

namespace kevra::cashier {

inline constexpr auto item = textField("lcItem", 40);
inline constexpr auto entryMode = textField("lcMode", 8);
inline constexpr auto lineCount = intField("lnCount", 5);
inline constexpr auto quantityShown = numberField("lnQuantity", 13, 4);
/// The first 12 characters of the name.
inline constexpr auto lineName = textField("lcLineName", 24);
/// The name in the line list, whole: the list gives it the room its column has.
inline constexpr auto listedName = goods::goodname.as("lcListName");
inline constexpr auto lineNumber = numberField("lnLineNo", 5, 1);
inline constexpr auto lineQuantity = numberField("lnLineQty", 13, 4);
inline constexpr auto unpaid = numberField("lnUnpaid", 14, 4);
inline constexpr auto rentalDays = intField("lnDays", 5);
inline constexpr auto invoiceKind = textField("lcTaxname", 4);
inline constexpr auto saleMode = textField("lcSaleMode", 4);
inline constexpr auto clock = textField("lcClock", 8);
/// The call number once more, shown only at a till that calls its customers.
inline constexpr auto callNumber = textField("lcCallNo", 10);
/// The number the roll in use gives this sale's invoice kind next.
inline constexpr auto nextInvoice = textField("lcNextRecp", 10);

// The quantity panel.
inline constexpr auto panelQuantity = numberField("lnPanelQty", 13, 4);
inline constexpr auto panelPrice = numberField("lnPanelPrice", 14, 4);
inline constexpr auto panelTotal = numberField("lnPanelTotal", 14, 4);
inline constexpr auto panelOut = numberField("lnPanelOut", 14, 4);
inline constexpr auto panelInput = textField("lcPanelInput", 20);
inline constexpr auto panelTitle = textField("lcPanelTitle", 40);

// The customer panel.
inline constexpr auto clueCode = textField("lcPanelCtmno", 10);
inline constexpr auto clueName = textField("lcPanelName", 60);
inline constexpr auto clueContact = textField("lcPanelContact", 10);
inline constexpr auto cluePhone = textField("lcPanelTel", 20);
inline constexpr auto clueMobile = textField("lcPanelMobile", 10);
inline constexpr auto clueAddress = textField("lcPanelAddress", 60);

// The payment window.
inline constexpr auto cardType = intField("lnCardtype", 1);
inline constexpr auto printsInvoice = flagField("llPrint");

} // namespace kevra::cashier
