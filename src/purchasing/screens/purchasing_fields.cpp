/*
 * Builds the supplier and currency fields that the purchasing windows share, so that lookups,
 * search windows and visibility rules stay alike.
 */
#include "purchasing/screens/purchasing_fields.h"

#include "framework/screens.h"
#include "purchasing/rules/purchase_settings.h"

namespace kevra {

namespace {

bool usesCurrencies(Screen& screen)
{
    return purchasesUseCurrencies(screen.settings());
}

} // namespace

Entry supplierKey(const Column& field)
{
    return fgetkey("廠商代號", field).lookup(sup::supno).search("seeksup");
}

// The field is passed by value and changed as a copy. The caption goes to the last button, so it
// must be set right after pick() has added it.
Entry withSupplierQuery(Entry field, const QString& tip)
{
    field.pick("supssfmt", tip).options.buttons.back().caption = ".....";
    return field;
}

Entry supplierNameOf(const Column& own, const QString& caption)
{
    return shown(caption, sup::supname).by(sup::supno, own).width(26);
}

Entry currencyField(const QString& caption, const Field<QString>& field, const Field<Decimal>& rate)
{
    // A rate of 31.5 stays, while 0 is replaced by the currency's rate. Running it on leaving as
    // well fills a zero rate when the currency was not changed.
    const Hook fillRate = [field, rate](Screen& screen, Row& row) {
        if (row[rate].isZero())
            row.set(rate, screen.db().lookup(currency::exrate, currency::curtype == row[field]));
    };
    const Query currencies = from(currency::table).select({currency::curtype, currency::exrate});
    return combo(caption, field, currencies.orderBy({currency::curtype}))
        .width(6)
        .onChange(fillRate)
        .onLeave(fillRate)
        .visibleWhen(usesCurrencies);
}

Entry rateField(const Field<Decimal>& rate)
{
    return getkey("匯率NT$", rate).visibleWhen(usesCurrencies);
}

} // namespace kevra
