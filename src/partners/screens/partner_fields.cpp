#include "partners/screens/partner_fields.h"

#include "partners/rules/partner_records.h"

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

Item queriedRange(const QString& caption, const Column& from, const Column& to, const Column& key,
                  const QString& search)
{
    const auto box = [&](const QString& label, const Column& field) {
        return fgetkey(label, field)
            .lookup(key)
            .search(search)
            .tip("按滑鼠二下可瀏覽資料,按滑鼠右鍵可查詢客戶資料")
            .onRightClick([field](Screen& screen, Row& criteria) {
                if (const auto customer = screen.ask("ctmsfmt"))
                    criteria.setValue(field, customer->key);
            });
    };
    return range(box(caption, from).lowest(key), box("至", to).highest(key));
}

Item customerUserFieldForm(std::function<Entry(const UserField&)> entry)
{
    return Item([entry = std::move(entry)](Screen& screen) {
        Items rows;
        for (const UserField& field : customerUserFields(screen.settings()))
            rows.insert(rows.end(), {entry(field), br});
        return rows.empty() ? nullptr : Stack{Form(rows)}.build(screen);
    });
}

Entry paymentTermsColumn()
{
    return shown("付款方式", textField("terms", 13), paymentTerms);
}

Expr containsCriteria(const Row& criteria, const std::vector<Column>& fields)
{
    Expr condition;
    for (const Column& field : fields)
        condition = condition && contains(field, criteria.value(field).text().trimmed());
    return condition;
}

} // namespace kevra
