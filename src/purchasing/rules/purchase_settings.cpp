#include "purchasing/rules/purchase_settings.h"

namespace kevra {

namespace {

constexpr int UsualBlankLines = 20;

PriceSource priceSource(const QString& mark)
{
    return mark == "0" ? PriceSource::AverageCost : mark == "1" ? PriceSource::LatestPurchase : PriceSource::None;
}

PurchaseForm form(const QString& mark)
{
    return mark == "0" ? PurchaseForm::Standard : mark == "1" ? PurchaseForm::A5 : PurchaseForm::Form300;
}

int blankLines(const QString& mark)
{
    const int count = mark.toInt();
    return count > 0 ? count : UsualBlankLines;
}

} // namespace

PriceSource purchasePriceSource(const Settings& settings)
{
    return priceSource(settings.getmark(330));
}

PriceSource purchaseReturnPriceSource(const Settings& settings)
{
    return priceSource(settings.getmark(331));
}

PurchaseForm purchaseForm(const Settings& settings)
{
    return form(settings.getmark(329));
}

PurchaseForm purchaseReturnForm(const Settings& settings)
{
    return form(settings.getmark(335));
}

int blankLinesAfterBatch(const Settings& settings)
{
    return blankLines(settings.getmark(326, 2));
}

int blankLinesAfterCopy(const Settings& settings)
{
    return blankLines(settings.get(pos::slot(pos::purchaseReturnCopyLines, 0, 2)));
}

QString localCurrency(const Settings& settings)
{
    const QString code = settings.getmark(321, 3).trimmed();
    return code.isEmpty() ? "NTD" : code;
}

bool purchasesUseCurrencies(const Settings& settings)
{
    return settings.getmark(324) == "1";
}

bool paymentsKeepToOneCurrency(const Settings& settings)
{
    return purchasesUseCurrencies(settings) || settings.getmark(336) == "1";
}

bool purchaseTaxIsTyped(const Settings& settings)
{
    return settings.getmark(338) == "1";
}

bool purchasesMatchBarcodes(const Settings& settings)
{
    return settings.getmark(325) != "0";
}

bool purchasesMayAddItems(const Settings& settings)
{
    return settings.getmark(334) != "0";
}

bool editsCorrectAverageCost(const Settings& settings)
{
    return settings.getmark(337) == "1";
}

bool accountsMonthsInTaiwanYears(const Settings& settings)
{
    return settings.taiwanYears() || settings.getmark(340) == "1";
}

bool paymentsShowVouchers(const Settings& settings)
{
    return settings.getnmark('6', 331) != "0";
}

QString paymentCashBookItem(const Settings& settings)
{
    return settings.getnmark('6', 343, 10).trimmed();
}

bool paymentsPostVouchers(const Settings& settings)
{
    return settings.getnmark('6', 353) == "1";
}

} // namespace kevra
