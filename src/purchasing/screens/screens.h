/*
 * Declares the functions that enter the purchasing screens in the registry; registerPurchasing()
 * calls each of them once.
 */
#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerPurchaseScreen(Registry& registry);
void registerPurchaseReturnScreen(Registry& registry);
void registerPaymentScreen(Registry& registry);
void registerPaymentCheque(Registry& registry);
void registerPurchaseLineDialogs(Registry& registry);
void registerPurchaseBatchPick(Registry& registry);
void registerPurchasePickers(Registry& registry);
void registerRequisitionPickers(Registry& registry);
void registerPurchasePrints(Registry& registry);
void registerPurchaseReports(Registry& registry);

} // namespace kevra
