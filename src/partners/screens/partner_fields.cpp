/*
 * Supplies the entries, ranges and queries that the partner windows share, so that a code is
 * looked up and sought in the same way wherever it is asked for. The functions return descriptions
 * of controls; their handlers run later, with the screen and row then in use. Settings are
 * therefore read inside those handlers and not when the description is made.
 */
#include "partners/screens/partner_fields.h"

#include "partners/reports/partner_lists.h"
#include "partners/rules/partner_records.h"
#include "partners/rules/partner_settings.h"

namespace kevra {

Entry customerKey(const QString& caption, const Column& field)
{
    return fgetkey(caption, field).lookup(ctm::ctmno).search("seekctm");
}

Entry supplierKey(const QString& caption, const Column& field)
{
    return fgetkey(caption, field).lookup(sup::supno).search("seeksup");
}

Entry staffKey(const Column& field)
{
    return fgetkey("業務代號", field).lookup(sales::salesno).search("seeksales");
}

Query staffChoices()
{
    return from(sales::table).select({sales::salesno, sales::salesname}).orderBy({sales::salesno});
}

Query kindChoices()
{
    return from(ckind::table).select({ckind::ckindno}).orderBy({ckind::ckindno});
}

Entry taxId(const QString& caption, const Field<QString>& field)
{
    // The handler outlives this call, so it holds its own copy of the field. The setting is read
    // on each leave.
    return getkey(caption, field).onLeave([field](Screen& screen, const Row& customer) {
        if (checksTaxIds(screen.settings()))
            checkTaxId(customer[field]);
    });
}

Entry invoiceTitle()
{
    return getkey("發票抬頭", ctm::ctmnamer).phrases().width(36).note("空白表以客戶名稱為主");
}

Item queriedRange(const QString& caption, const Column& key, const QString& search)
{
    // Both boxes write to fields of partner_list but take their width and lookup from the key
    // column, so one pair of criteria serves customers and lessors alike. The right-click handler
    // copies the field because it runs after this function has returned.
    const auto box = [&](const QString& label, const Column& field) {
        return fgetkey(label, field)
            .width(key.width)
            .lookup(key)
            .search(search)
            .tip("按滑鼠二下可瀏覽資料,按滑鼠右鍵可查詢客戶資料")
            .onRightClick([field](Screen& screen, Row& criteria) {
                if (const auto customer = screen.ask("ctmsfmt"))
                    criteria.setValue(field, customer->key);
            });
    };
    return range(box(caption, partner_list::from).lowest(key), box("至", partner_list::to).highest(key));
}

Item customerRange()
{
    return queriedRange("客戶代號 從", ctm::ctmno, "seekctm");
}

Entry addressCriterion()
{
    return getkey("地        址", partner_list::address).width(44);
}

Item customerUserFieldForm(std::function<Entry(const UserField&)> entry)
{
    // Building is put off until a screen exists, because the settings that switch the fields on
    // come from it. This lets customerCriteria() be called during registration. With no field
    // switched on, the result is a null control instead of an empty form.
    return Item([entry = std::move(entry)](Screen& screen) {
        Items rows;
        for (const UserField& field : customerUserFields(screen.settings()))
            rows.insert(rows.end(), {entry(field), br});
        return rows.empty() ? nullptr : Stack{Form(rows)}.build(screen);
    });
}

Entry paymentTermsColumn()
{
    // "terms" is a field made up for display; its text comes from paymentTerms().
    return shown("付款方式", textField("terms", 13), paymentTerms);
}

Expr containsCriteria(const Row& criteria, const std::vector<Column>& fields)
{
    // Starts from an empty condition and joins one test per field with "and". For supname " ABC "
    // and idno "12" it demands that supname contains "ABC" and idno contains "12". An empty field
    // list returns the empty condition.
    Expr condition;
    for (const Column& field : fields)
        condition = condition && contains(field, criteria.value(field).text().trimmed());
    return condition;
}

} // namespace kevra
