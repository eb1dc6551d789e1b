/*
 * Turns the stored marks of the purchasing parameters into enums, counts and yes-or-no answers, so
 * that the other rules need not know the marks. Nothing is cached: each call reads the settings it
 * is given. Marks that are not recognised fall to a fixed choice, which differs from one parameter
 * to the next.
 */
#include "purchasing/rules/purchase_settings.h"

namespace kevra {

namespace {

constexpr int UsualBlankLines = 20;

PriceSource priceSource(const QString& mark)
{
    // Any mark but "0" and "1" means that no price is filled in.
    return mark == "0" ? PriceSource::AverageCost : mark == "1" ? PriceSource::LatestPurchase : PriceSource::None;
}

PurchaseForm form(const QString& mark)
{
    // Any mark but "0" and "1" selects Form300.
    return mark == "0" ? PurchaseForm::Standard : mark == "1" ? PurchaseForm::A5 : PurchaseForm::Form300;
}

int blankLines(const QString& mark)
{
    // toInt gives 0 for text that is not a number, so such a mark, "0" and "-3" all give 20 lines,
    // while "5" gives 5.
    const int count = mark.toInt();
    return count > 0 ? count : UsualBlankLines;
}

} // namespace

PriceSource purchasePriceSource(const Settings& settings)
{
    return priceSource(settings.get(pos::purchasePriceSource));
}

PriceSource purchaseReturnPriceSource(const Settings& settings)
{
    return priceSource(settings.get(pos::purchaseReturnPriceSource));
}

PurchaseForm purchaseForm(const Settings& settings)
{
    return form(settings.get(pos::purchasePrintForm));
}

PurchaseForm purchaseReturnForm(const Settings& settings)
{
    return form(settings.get(pos::purchaseReturnPrintForm));
}

int blankLinesAfterBatch(const Settings& settings)
{
    return blankLines(settings.get(pos::purchaseBlankLines));
}

int blankLinesAfterCopy(const Settings& settings)
{
    return blankLines(settings.get(pos::slot(pos::purchaseReturnCopyLines, 0, 2)));
}

bool purchasesUseCurrencies(const Settings& settings)
{
    return settings.is(pos::purchasesUseCurrencies, u"1");
}

bool paymentsKeepToOneCurrency(const Settings& settings)
{
    // Either parameter is enough to restrict a payment to its own currency.
    return purchasesUseCurrencies(settings) || settings.is(pos::dealerPrices, u"1");
}

bool purchaseTaxIsTyped(const Settings& settings)
{
    return settings.is(pos::taxIsTyped, u"1");
}

bool purchasesMatchBarcodes(const Settings& settings)
{
    // Only "0" turns this off; any other mark leaves it on, unlike the parameters that need a "1".
    return !settings.is(pos::itemMatching, u"0");
}

bool purchasesMayAddItems(const Settings& settings)
{
    return !settings.is(pos::purchaseAddsItems, u"0");
}

bool editsCorrectAverageCost(const Settings& settings)
{
    return settings.is(pos::averageCostFollowsChanges, u"1");
}

bool accountsMonthsInTaiwanYears(const Settings& settings)
{
    return settings.taiwanYears() || settings.is(pos::accountYears, u"1");
}

bool paymentsShowVouchers(const Settings& settings)
{
    return !settings.is(pos::cashBookModule, u"0");
}

QString paymentCashBookItem(const Settings& settings)
{
    // Trimming makes an item of blanks count as unset, which checkPayment refuses.
    return settings.get(pos::payableCashItem).trimmed();
}

bool paymentsPostVouchers(const Settings& settings)
{
    return settings.is(pos::payablesMakeVouchers, u"1");
}

} // namespace kevra
