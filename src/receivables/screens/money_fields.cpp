/*
 * Builds the entry boxes and cards that the screens of receipts, deposits and refunds share. Each
 * box works on the column that its caller passes, and a name beside a code is looked up by that
 * code, not typed. Where a whole table is passed, fieldOf finds its matching columns, so the same
 * card serves more than one kind of document.
 */
#include "receivables/screens/money_fields.h"

#include "receivables/rules/named_rows.h"

namespace kevra::money_fields {

Entry customerBox(const Column& code, const QString& queryTip)
{
    return fgetkey("客戶代號", code).lookup(ctm::ctmno).search("seekctm").pick("ctmsfmt", queryTip);
}

Entry customerName(const Column& code, const QString& caption)
{
    return shown(caption, ctm::ctmname).by(ctm::ctmno, code).width(30);
}

Entry departmentBox(const Column& code)
{
    return fgetkey("部門代號", code).lookup(dept::deptno).search("seekdept");
}

Entry staffBox(const Column& code)
{
    return fgetkey("業務代號", code).lookup(sales::salesno).search("seeksales");
}

Entry kindBox(const Column& code)
{
    return combo("單據類別", code, views::tkind_cv.query().selectOnly({tkind::tkindno, tkind::tkindname}))
        .listOnly()
        .width(14);
}

Entry currencyBox(const QString& caption, const Column& code)
{
    return combo(caption, code, from(currency::table).select({currency::curtype, currency::exrate})).width(6);
}

Entry accountBox(const Column& code)
{
    return combo(
        "託收銀行", code,
        from(account::table).select({account::accno, account::accname, account::bkaccno}).orderBy({account::accno}));
}

Entry paymentBox(const QString& caption, const Column& amount, const PaymentSplit& split, Mask mask)
{
    // Only a reference to the split is kept, so the split must outlive the box. The handler gets
    // the whole document, because the total depends on the other amounts too.
    return getkey(caption, amount).mask(mask).onLeave([&split](Row& document) { split.recompute(document); });
}

Entry contractBox(const Table& document)
{
    const Column& number = fieldOf(document, rent::tradeno);
    const Column& customer = fieldOf(document, rent::ctmno);
    // The two columns are references here, but capturing by value copies the columns themselves,
    // so the handler does not depend on these variables.
    return fgetkey("租賃單號", number).lookup(rent::tradeno).onDoubleClick([=](Screen& screen, Row& row) {
        if (const auto contract = screen.ask("seekrent", {.arguments = {row.value(number)}}))
            row.setValue(number, contract->key);
        // This also runs when the search is cancelled: the customer is then looked up afresh for
        // the number already in the box, and replaces the one that was there.
        row.setValue(customer, screen.db().lookup(rent::ctmno, rent::tradeno == row.value(number)));
        screen.focusOn(customer);
    });
}

Item partiesCard(const Table& document)
{
    const Column& customer = fieldOf(document, ctm::ctmno);
    const Column& department = fieldOf(document, dept::deptno);
    const Column& staff = fieldOf(document, sales::salesno);
    // clang-format off
    return Card("客戶與經辦", Form{
        customerBox(customer), customerName(customer).span(3), br,
        shown("電        話", ctm::tel1).by(ctm::ctmno, customer).width(14),
        shown("聯  絡  人", ctm::attention).by(ctm::ctmno, customer).span(3), br,
        departmentBox(department), shown("部門名稱", dept::deptname).by(dept::deptno, department),
        staffBox(staff), shown("業務名稱", sales::salesname).by(sales::salesno, staff)});
    // clang-format on
}

Item closedByOk(Screen& screen, const Item& content)
{
    // The answer carries no value, since the edits already lie in the opener's record or lines.
    return Stack{content, Strip{stretch, okButton([&screen] { screen.answer(); })}};
}

} // namespace kevra::money_fields
