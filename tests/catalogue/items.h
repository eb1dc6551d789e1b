/*
 * Fills a database with a small catalogue that the tests quote by code, name and number, so a
 * value changed here breaks their expected texts. The rows are saved one at a time through a
 * single helper, from the top classes down to the items that name them.
 */
#pragma once

#include "schema/tables.h"
#include "store/database.h"
#include "support/listed.h"

namespace kevra {

/// Classes on three levels, supplier S1, and items A1, B1, A2 and the discontinued Z9, stored in that order.
inline void addCatalogue(Database& database)
{
    using namespace goods;
    const auto add = [&](const std::vector<Column>& fields, const std::vector<std::vector<Value>>& rows) {
        for (const auto& values : rows) {
            // The table comes from the first column, so one call must keep to one table. Fields
            // beyond a row's last value stay unset: B1 gives 13 of the 16 values and so has no
            // supplier.
            Row row(*fields.front().table);
            for (size_t index = 0; index < values.size(); ++index)
                row.setValue(fields[index], values[index]);
            database.save(row);
        }
    };
    add({kind::kindno, kind::kindname, kind::line_no, kind::pkno},
        {{"TOOL", "電動工具", 1, 1}, {"LIFT", "高空作業", 2, 2}});
    // imaxno equals the highest pkno among the document's lines: 2 for M00001 and 1 for M00002.
    add({mkind::mtno, mkind::kindno, mkind::datadate, mkind::imaxno},
        {{"M00001", "TOOL", QDate(2024, 1, 5), 2}, {"M00002", "LIFT", QDate(2024, 2, 5), 1}});
    add({mkindi::mtno, mkindi::kindno, mkindi::mkindno, mkindi::mkindname, mkindi::line_no, mkindi::pkno},
        {{"M00001", "TOOL", "DRILL", "鑽孔機", 1, 1},
         {"M00001", "TOOL", "SAW", "切割機", 2, 2},
         {"M00002", "LIFT", "FRAME", "鷹架", 1, 1}});
    add({skind::sktno, skind::mkindno, skind::datadate, skind::imaxno}, {{"K00001", "DRILL", QDate(2024, 1, 6), 1}});
    add({skindi::sktno, skindi::mkindno, skindi::skindno, skindi::skindname, skindi::line_no, skindi::pkno},
        {{"K00001", "DRILL", "HAMMER", "鎚鑽", 1, 1}});
    add({sup::supno, sup::supname}, {{"S1", "大成機械股份有限公司"}});
    // B1 goes in before A2, so stored order differs from code order. A1 and A2 share barcode
    // 4710001 and give a search two matches.
    add({goodno, goodname, spec, unit, unitp, kindno, mkindno, skindno, gbarcode, sgoodno, listprice, cost, scost,
         supno, udcname1, quantity},
        {{"A1", "電動鑽孔機", "800W 110V", "台", "天", "TOOL", "DRILL", "HAMMER", "4710001", "HD-26", 350, 4321, 4567,
          "S1", "藍色", 12},
         {"B1", "鋁合金鷹架", "1.8M 雙層", "組", "月", "LIFT", "FRAME", "", "4710002", "AF-18", 1200.5_d, 8765, 8900},
         {"A2", "充電鑽孔機", "18V", "台", "天", "TOOL", "DRILL", "", "4710001", "CD-18", 280, 3210, 3300}});
    add({goodno, goodname, stopmark}, {{"Z9", "舊式發電機", 1}});
}

} // namespace kevra
