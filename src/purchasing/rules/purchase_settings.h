#pragma once

#include "shell/settings.h"

namespace kevra {

/// Where a line without a price gets one.
enum class PriceSource { AverageCost, LatestPurchase, None };

PriceSource purchasePriceSource(const Settings& settings);
PriceSource purchaseReturnPriceSource(const Settings& settings);

enum class PurchaseForm { Standard, A5, Form300 };

PurchaseForm purchaseForm(const Settings& settings);
PurchaseForm purchaseReturnForm(const Settings& settings);

int blankLinesAfterBatch(const Settings& settings);
int blankLinesAfterCopy(const Settings& settings);

bool purchasesUseCurrencies(const Settings& settings);
/// Whether a payment loads only the documents of its own currency.
bool paymentsKeepToOneCurrency(const Settings& settings);
bool purchaseTaxIsTyped(const Settings& settings);
bool purchasesMatchBarcodes(const Settings& settings);
bool purchasesMayAddItems(const Settings& settings);
/// New purchases always move the average cost; this says whether edits and deletes do.
bool editsCorrectAverageCost(const Settings& settings);
bool accountsMonthsInTaiwanYears(const Settings& settings);

bool paymentsShowVouchers(const Settings& settings);
/// The cash-book item that payments are booked to.
QString paymentCashBookItem(const Settings& settings);
bool paymentsPostVouchers(const Settings& settings);

} // namespace kevra
