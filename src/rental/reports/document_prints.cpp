/*
 * Builds the print of a stored contract, issue or return from a layout name, its item lines and a
 * row of header values. Each print runs one query for the lines and one for the header, both keyed
 * by the document number. The header query renames what it selects to the value names used in the
 * print. The size print begins with the finished contract print, then changes its layout and folds
 * its rows.
 */
#include "rental/reports/document_prints.h"

#include "rental/reports/size_table.h"
#include "rental/rules/contract_totals.h"
#include "schema/tables.h"

namespace kevra {

namespace {

using NamedValues = std::vector<std::pair<std::string_view, Expr>>;

/// What all three documents name alike, then `own`.
Row headerValues(Database& database, const Column& key, const QString& number, const NamedValues& own)
{
    // Finds the column of the same name in the key's own table: with rtoutp::tradeno as the key,
    // rent::datadate here stands for the date of the issue.
    const auto field = [&](const Column& namesake) { return Expr(key.table->namesake(namesake)); };
    NamedValues named{{"lcTradeno", key},
                      {"ldDatadate", field(rent::datadate)},
                      {"lcCtmno", field(ctm::ctmno)},
                      {"lcCtmname", lookup(ctm::ctmname, ctm::ctmno, field(ctm::ctmno))},
                      {"lcTel1", lookup(ctm::tel1, ctm::ctmno, field(ctm::ctmno))},
                      {"lcFax1", lookup(ctm::fax1, ctm::ctmno, field(ctm::ctmno))},
                      {"lcTkindno", field(tkind::tkindno)},
                      {"lcTkindname", lookup(tkind::tkindname, tkind::tkindno, field(tkind::tkindno))},
                      {"lcSalesno", field(sales::salesno)},
                      {"lcSalesname", lookup(sales::salesname, sales::salesno, field(sales::salesno))},
                      {"lcDeptno", field(dept::deptno)},
                      {"lcDeptname", lookup(dept::deptname, dept::deptno, field(dept::deptno))},
                      {"lcRemark", field(rent::remark)}};
    named.insert(named.end(), own.begin(), own.end());

    Row blank;
    std::vector<Expr> selected;
    for (const auto& [name, value] : named) {
        // The expression's own result column supplies the type. Without its table and under the
        // new name, it serves both as the alias in the query and as the column of the blank row,
        // so a stored and a missing document offer the same set of values.
        Column column = value.result();
        column.table = nullptr;
        column.name = name;
        selected.push_back(value.as(column));
        blank.put(column, column.empty());
    }
    // Falling back to a full blank row matters to contractPrint, which reads lnTaxmark from the
    // answer whether or not the contract was found.
    return database.first(from(*key.table).select(selected).where(key == number)).value_or(blank);
}

// Answers a query and not rows, so that issues and returns can still add the store name, and
// issues an order, before it runs.
Query linesWithItems(const Column& key, const Column& item, const QString& number)
{
    return from(*key.table)
        .selectAll(*key.table)
        .select({lookup(goods::goodname, goods::goodno, item), lookup(goods::unit, goods::goodno, item)})
        .where(key == number);
}

} // namespace

Report contractPrint(Context& context, const QString& number)
{
    Row values = headerValues(context.db(), rent::tradeno, number,
                              {{"lcAddresss", rent::addresss},
                               {"lcIdno", lookup(ctm::idno, ctm::ctmno, rent::ctmno)},
                               {"lcPayment", rent::payment},
                               {"lcSalcno", rent::salcno},
                               {"lcCurtype", rent::curtype},
                               {"lnDepcash", rent::depcash},
                               {"lnBuyout", rent::buyout},
                               {"ldBrdate", rent::brdate},
                               {"ldErdate", rent::erdate},
                               {"ldMdate", rent::mdate},
                               {"lnAmount", rent::amount},
                               {"lnTax", rent::tax},
                               {"lnTamount", rent::tamount},
                               {"lnTaxmark", rent::taxmark}});
    // The tax name is worked out from lnTaxmark, which therefore has to stay among the values
    // asked for above. A mark of 1 prints 三聯; 0 or a mark outside the list of names prints
    // nothing.
    values.put(textField("lcTaxname"), taxName(TaxKind(values[intField("lnTaxmark")])));
    return {"rprent", context.db().rows(linesWithItems(rentitem::tradeno, rentitem::goodno, number)), values};
}

Report contractSizePrint(Context& context, const QString& number)
{
    Report report = contractPrint(context, number);
    report.layout = "rprentsize";
    // Only the lines are folded. The header values stay those of the contract, and the size
    // headings and page length are added to them.
    report.rows = sizeTable(report.rows, context.settings);
    putSizeValues(report.values, context.settings);
    return report;
}

Report issuePrint(Context& context, const QString& number)
{
    // The store is looked up for each line, because it is the line and not the header that names
    // it here.
    const Query lines = linesWithItems(rtopitem::tradeno, rtopitem::goodno, number)
                            .select({lookup(stock::stname, stock::stno, rtopitem::stno)})
                            .orderBy({rtopitem::line_no});
    return {"rprtoutp", context.db().rows(lines),
            headerValues(context.db(), rtoutp::tradeno, number,
                         {{"lcAddresss", rtoutp::addresss},
                          {"lcSendtype", rtoutp::sendtype},
                          {"lcSender", rtoutp::sender},
                          {"lnBuyout", rtoutp::buyout}})};
}

Report returnPrint(Context& context, const QString& number)
{
    const Query lines = linesWithItems(rtobitem::tradeno, rtobitem::goodno, number)
                            .select({lookup(stock::stname, stock::stno, rtobitem::stno)});
    // lcRem is the return's rem column and stands beside lcRemark, which headerValues fills from
    // the remark column.
    return {"rprtoutpb", context.db().rows(lines),
            headerValues(context.db(), rtoutpb::tradeno, number,
                         {{"lcRetway", rtoutpb::retway}, {"lcReter", rtoutpb::reter}, {"lcRem", rtoutpb::rem}})};
}

} // namespace kevra
