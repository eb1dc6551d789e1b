/*
 * Declares one registration function for each group of cheque and bank windows, all taking the
 * same Registry, for registerCheques to call.
 */
#pragma once

#include "framework/forms/registry.h"

namespace kevra {

void registerAccountScreen(Registry& registry);
void registerBankPickers(Registry& registry);
void registerChequeScreens(Registry& registry);
void registerChequePickers(Registry& registry);
void registerChequeBatches(Registry& registry);
void registerChequePrints(Registry& registry);

} // namespace kevra
