/*
 * Builds the printed form of one purchase or purchase return from a header and lines that the
 * caller hands in. Both print functions choose a layout from the settings and go through print(),
 * which fills the lines up to whole forms, joins each to its item and puts the header and supplier
 * fields into the report's values. Each then adds some fields of its own.
 */
#include "purchasing/reports/document_print.h"

#include "purchasing/reports/linked_items.h"
#include "purchasing/rules/capital_numerals.h"
#include "purchasing/rules/purchase_settings.h"
#include "schema/tables.h"

namespace kevra {

namespace {

constexpr size_t RowsOfAForm = 10;

// Marks the end of the lines and pads with blank rows: 13 lines gain the marker and six blanks to
// make 20, and 9 lines gain the marker alone. Ten lines, or none, come back unchanged, so front()
// below has a line to read.
Rows filledUp(Rows lines)
{
    if (lines.size() % RowsOfAForm == 0)
        return lines;
    const Table& table = *lines.front().table();
    lines.push_back(Row(table).set(ipitem::goodno, "***以下空白***"));
    while (lines.size() % RowsOfAForm != 0)
        lines.emplace_back(table);
    return lines;
}

Report print(Context& context, const QString& layout, const Row& header, const Rows& lines)
{
    // A supplier that is gone gives a blank row, so the form is still built, without a name or
    // telephone.
    const Row supplier = context.db().find(sup::supno, header[inp::supno]).value_or(Row(sup::table));
    return {layout,
            withItems(context, filledUp(lines)),
            {{textField("ctradeno"), header[inp::tradeno]},
             {dateField("dTradedate"), header[inp::tradedate]},
             {textField("csupno"), header[inp::supno]},
             {textField("cSupname"), supplier[sup::supname]},
             {textField("cTel"), supplier[sup::tel1]},
             {textField("cFax"), supplier[sup::fax1]},
             {textField("cCurtype"), header[inp::curtype]},
             {textField("cRecpno"), header[inp::recpno]},
             {textField("cAddresss"), header[inp::addresss]},
             {textField("cStno"), header[inp::stno]},
             {textField("cMonthsec"), header[inp::monthsec]},
             {textField("cSendtype"), header[inp::sendtype]},
             {textField("cRemark"), header[inp::remark]},
             {numberField("nAmount"), header[inp::amount]},
             {numberField("nTax"), header[inp::tax]},
             {textField("cCapprice"), capprice(header[inp::amount] + header[inp::tax])}}};
}

} // namespace

QString purchaseLayout(const Settings& settings)
{
    // The form's number is the index, so the order of the names must follow the values that
    // purchaseForm() returns.
    return QStringList{"rpinpfmt2", "rpinpfmta5", "rpinpfmt300"}[int(purchaseForm(settings))];
}

QString purchaseReturnLayout(const Settings& settings)
{
    return QStringList{"rpibpfmt", "rpibpfmta5", "rpibpfmt300"}[int(purchaseReturnForm(settings))];
}

Report purchasePrint(Context& context, const Row& header, const Rows& lines)
{
    Report report = print(context, purchaseLayout(context.settings), header, lines);
    report.values.put(textField("cPayment"), header[inp::payment]);
    // Always blank; a site's own layout may name them.
    report.values.put(textField("cIIsod"), {}).put(textField("cIIsos"), {});
    return report;
}

Report purchaseReturnPrint(Context& context, const Row& header, const Rows& lines)
{
    Report report = print(context, purchaseReturnLayout(context.settings), header, lines);
    report.values.put(textField("cOtradeno"), header[inpback::otradeno]).put(textField("cPono"), header[inpback::pono]);
    return report;
}

} // namespace kevra
