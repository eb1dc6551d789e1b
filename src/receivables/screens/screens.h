/*
 * One registration function for each group of receivables windows and prints, all taking the same
 * registry, so that a caller can register them without including the windows' own headers.
 */
#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerReceiptScreen(Registry& registry);
void registerReceiptDetails(Registry& registry);
void registerReceiptPickers(Registry& registry);
void registerDepositScreen(Registry& registry);
void registerContractDeposit(Registry& registry);
void registerRefundScreen(Registry& registry);
void registerDepositPickers(Registry& registry);
void registerInstalmentPlan(Registry& registry);
void registerInstalmentWriteOff(Registry& registry);
void registerReceivablePrints(Registry& registry);

} // namespace kevra
