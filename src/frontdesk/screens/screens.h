#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerInvoiceWindows(Registry& registry);
void registerInvoiceVoid(Registry& registry);
void registerInvoicePrinterWindows(Registry& registry);
void registerStaffWindows(Registry& registry);
void registerFrontDeskPrints(Registry& registry);
void registerCashier(Registry& registry);
void registerPayment(Registry& registry);
void registerCashierKeypads(Registry& registry);

} // namespace kevra
