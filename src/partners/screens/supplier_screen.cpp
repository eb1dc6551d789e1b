/*
 * Defines the window for supplier records on top of PartnerScreen, which adds copying, the contact
 * buttons and the handling of CallFlags. Free functions build the address entries, whose function
 * keys copy between the three address fields, and the card of user fields. The constructor
 * assembles the cards and passes them to setForm(). New records are dated in startNew(), and
 * saving clears telstatus through prepareSave(). The copy prompt "supcopy" is registered here as
 * well.
 */
#include "framework/forms/card_column.h"
#include "partners/rules/calls.h"
#include "partners/rules/partner_records.h"
#include "partners/screens/partner_screen.h"
#include "partners/screens/screens.h"

namespace kevra {

namespace {

/// In the order of the keys F5, F6 and F7 that fetch them.
constexpr Field<QString> Addresses[] = {sup::addressr, sup::addressc, sup::addresss};

/// Inside an address the function keys copy between the three, and do nothing else.
Entry address(const QString& caption, const Field<QString>& field)
{
    Entry entry = getkey(caption, field).phrases().addressButton().span(2);
    // First gives F3 to F12 an empty action; F4 to F7 receive their real ones afterwards, so this
    // loop has to stay ahead of them.
    for (int key = Qt::Key_F3; key <= Qt::Key_F12; ++key)
        entry.onKey(Qt::Key(key), [] {});
    // F4 spreads this address to those of the three that are blank; filled ones are kept.
    entry.onKey(Qt::Key_F4, [field](Row& supplier) {
        for (const Field<QString>& other : Addresses) {
            if (isBlank(supplier[other]))
                supplier.set(other, supplier[field]);
        }
    });
    // The key advances with the array: F5 takes the invoice address, F6 the company address, F7
    // the factory address. Unlike F4, these overwrite the present text, even with a blank one.
    for (int key = Qt::Key_F5; const Field<QString>& source : Addresses)
        entry.onKey(Qt::Key(key++), [field, source](Row& supplier) { supplier.set(field, supplier[source]); });
    return entry;
}

/// Its address button also gives the supplier a postal code.
Entry companyAddress()
{
    Entry entry = address("公司地址", sup::addressc);
    // Replaces the action of the entry's first button, so address() must have given it at least
    // one; front() of an empty list is undefined.
    entry.options.buttons.front().action = [](Screen& screen, Row& supplier) {
        // Cancelling counts as an empty composed address, so the steps below still run and the
        // address is merely trimmed.
        const QString composed = screen.ask("getaddr").value_or(Choice()).key;
        // A postal code already entered is kept. The code is derived from the composed part, not
        // from the whole address.
        if (isBlank(supplier[sup::areano]))
            supplier.set(sup::areano, postalCodeOf(composed));
        supplier.set(sup::addressc, supplier[sup::addressc].trimmed() + composed);
    };
    return entry;
}

Item userFields(const Settings& settings)
{
    Items fields;
    for (int count = 0; const UserField& user : supplierUserFields(settings)) {
        fields.push_back(getkey(user.caption, user.field));
        // Breaks the row after every third field: five fields give a row of three and a row of
        // two.
        if (++count % 3 == 0)
            fields.push_back(br);
    }
    // With no user field switched on, an empty Item takes the card's place.
    return fields.empty() ? Item() : Card("自定欄位", Form(fields));
}

class SupplierScreen : public PartnerScreen {
public:
    // The numbering reads its settings from the opening, as the base class is not yet constructed
    // here; the body further down can call settings().
    explicit SupplierScreen(const Opening& opening)
        : PartnerScreen(opening, {
                                     .title = "廠商基本資料管理系統",
                                     .key = sup::supno,
                                     .numbering = supplierNumbering(opening.workspace.context().settings),
                                     .queryWindow = "supssfmt",
                                     .browseWindow = "looksupbrs",
                                     .printWindow = "psup",
                                     .helpTopic = "CH04",
                                     .blankKeyMessage = "廠商代號無法為空白,故不可存檔",
                                 })
    {
        // clang-format off
        const Form identity{
            fgetkey("廠商代號", sup::supno).mainKey().search("seeksup"), br,
            getkey("廠商名稱", sup::supname).onLeave(fillsShortName(sup::supname, sup::shortname)).span(2), br,
            getkey("簡        稱", sup::shortname), getkey("統一編號", sup::idno), br,
            getkey("負  責  人", sup::president), getkey("聯  絡  人", sup::attention)};
        const Form telephones{
            Strip{getkey("電        話", sup::tel1).phrases(), getkey("/", sup::tel2).phrases()}.span(2), br,
            Strip{getkey("傳        真", sup::fax1).phrases(), getkey("/", sup::fax2).phrases()}.span(2), br,
            getkey("行        動", sup::mobtel), br,
            getkey("E_MAIL", sup::email).span(2)};
        const Form addresses{
            address("發票地址", sup::addressr), br,
            companyAddress(), br,
            address("工廠地址", sup::addresss), br,
            getkey("郵遞區號", sup::areano), getkey("國  家  別", sup::countryno)};
        const Form terms{
            Strip{opkey("付款方式", sup::paytype, {"貨到", "月結"}), spin({}, sup::payday, 0, 999).note("天期票")}.span(2), br,
            spin("結 帳 日", sup::debtday, 0, 31), br,
            getkey("信用額度", sup::credit), getkey("幣        別", sup::curtype), br,
            getkey("建檔日期", sup::datadate)};
        // As tall as the cards beside it leave it.
        const Form remark{textget("備        註", sup::rem).phrases().lines(12)};
        // clang-format on
        // A name, an e-mail address and an address are each half the width of 1024 pixels: their cards stand one
        // below the other, the terms and the notes beside them.
        const Strip columns{
            CardColumn{Card("基本資料", identity), Card("聯絡方式", telephones), Card("地址", addresses)},
            CardColumn{Card("交易條件", terms), Card(remark)}};
        // copySupplier writes into the record being edited. The code is checked by copyCommand()
        // before "supcopy" asks for the source.
        setForm(Stack{columns, userFields(settings())}, {copyCommand("supcopy", "廠商代號無法為空白", copySupplier)});
    }

private:
    void startNew() override { record().set(sup::datadate, context().today()); }

    bool prepareSave() override
    {
        // Clears telstatus alone and leaves the other flags, whereas releaseCalls() resets them
        // together. Returning true lets the save go on.
        workspace().shared<CallFlags>().telstatus = false;
        return true;
    }
};

} // namespace

void registerSupplierScreen(Registry& registry)
{
    // A refused opening also runs releaseCalls(), the same reset that closing from browse mode
    // performs.
    registry.add<SupplierScreen>("sup").onDenied(releaseCalls);
    registry.add("supcopy", copyPrompt("廠商資料拷貝視窗", supplierKey("廠商代號", sup::supno)));
    registry.add("scr_sup", screenAdjustment("調整視窗"));
}

} // namespace kevra
