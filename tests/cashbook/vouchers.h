/*
 * Puts vouchers, items and customers straight into the database for the cash book tests, without
 * going through the screen or the posting rules. A voucher is one header row and its line rows,
 * tied by the voucher number, and the header's totals are added up while the lines are built.
 * Tests that need totals or numbers that disagree change the rows afterwards.
 */
#pragma once

#include "schema/tables.h"
#include "shell/context.h"
#include "support/books.h"
#include "support/engines.h"
#include "support/listed.h"

namespace kevra {

/// A line of a voucher: item, income, expense and whatever else it carries.
struct VoucherLine {
    QString item;
    Decimal income;
    Decimal expense;
    // Copied over the line last, so a column named here also replaces the value built for it, even
    // its number or date.
    Row fields = {};
};

/// A voucher as the voucher screen stores it: lines numbered from 1, totals their sums.
inline void addVoucher(Database& database, const QString& number, QDate date, const std::vector<VoucherLine>& lines,
                       const QString& source = {})
{
    Row header(cash::table, {{cash::tradeno, number}, {cash::datadate, date}, {cash::cashino2, source}});
    Rows rows;
    for (const VoucherLine& line : lines) {
        // The size is read before the row is added, so the first line gets 1.
        rows.push_back(Row(cashi::table, {{cashi::tradeno, number},
                                          {cashi::line_no, int(rows.size()) + 1},
                                          {cashi::datadate, date},
                                          {cashi::itemno, line.item},
                                          {cashi::tpricea, line.income},
                                          {cashi::tpriceb, line.expense}})
                           .copy(line.fields, line.fields.columns()));
        header.set(cash::tpricea, header[cash::tpricea] + line.income);
        header.set(cash::tpriceb, header[cash::tpriceb] + line.expense);
    }
    // A voucher without lines still gets its header, with nothing added to the totals.
    database.save(header);
    database.insert(rows);
}

inline void addItems(Database& database)
{
    // Items named in vouchers but not added here, such as X99, have no name to show.
    database.insert({Row(costi::table, {{costi::itemno, "I01"}, {costi::itemname, "租金收入"}, {costi::pkno, 1}}),
                     Row(costi::table, {{costi::itemno, "E01"}, {costi::itemname, "水電費"}, {costi::pkno, 2}}),
                     Row(costi::table, {{costi::itemno, "E02"}, {costi::itemname, "運費"}, {costi::pkno, 3}})});
    // One code begins the other, which tells a match on the whole code from a match on its
    // beginning.
    database.insert({Row(ctm::table, {{ctm::ctmno, "C1"}, {ctm::ctmname, "大同營造"}}),
                     Row(ctm::table, {{ctm::ctmno, "C12"}, {ctm::ctmname, "永豐水電"}})});
}

} // namespace kevra
