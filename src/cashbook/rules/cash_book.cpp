#include "cashbook/rules/cash_book.h"

#include "schema/tables.h"

namespace kevra {

Row saveDocument(Posting& posting, const Voucher& voucher)
{
    const bool income = voucher.side == Voucher::Side::Income;
    const Row header(cash::table, {{cash::tradeno, voucher.number},
                                   {cash::datadate, voucher.date},
                                   {cash::cashino2, voucher.source},
                                   {income ? cash::tpricea : cash::tpriceb, voucher.total}});
    Rows lines;
    // Every line a document posts is line 1: the stored order tells them apart, as the cash book has always read it.
    for (const Voucher::Line& line : voucher.lines) {
        lines.push_back(Row(cashi::table, {{cashi::tradeno, voucher.number},
                                           {cashi::line_no, 1},
                                           {cashi::datadate, voucher.date},
                                           {cashi::itemno, voucher.item},
                                           {income ? cashi::tpricea : cashi::tpriceb, line.amount}})
                            .copy(line.details, line.details.columns()));
    }
    const Row stored = posting.db().save(header);
    posting.db().insert(lines);
    return stored;
}

} // namespace kevra
