/*
 * Checks the rules that make serials in a batch and turn the batch into stored records. A batch is
 * filled by single scans or by a generated run, and is then converted into a new receipt, stored
 * for a receipt on file, or stored as a rental. The generation tests need no database, while the
 * batch tests run on both engines from a fixture that fixes numbering, decimals, stock and cost,
 * so that figures worked out by hand can be compared. Refusals are compared by their text, and the
 * tables are read afterwards to show what a refused batch left behind.
 */
#include "../purchasing/purchases.h"
#include "serials/rules/serial_batch.h"
#include "support/refusal.h"

namespace kevra {
namespace {

TEST(SerialGeneration, RunsByQuantityOrRangeAndRefusesWhatGivesNoRun)
{
    const struct {
        // A run with an end goes by range. Otherwise digits gives the length of the tail and take
        // how much of it counts: in "AB0001XY" the tail of 6 is "0001XY", its first 4 characters
        // are the number, and "XY" stays as it is. With digits 0 a number of take figures is added
        // at the end, so "LOT" gives "LOT000".
        SerialRun run;
        QString made;
        // Going up, the number wraps within its figures: "AB998" with a quantity of 4 passes 999
        // and ends at "AB001", below where it began.
        QString end;
        // Holds either the text of a refusal or the note of a run that stopped early. In the
        // second case the serials made so far are expected as well.
        QString message;
    } cases[] = {
        {{.start = "AB0098", .quantity = 4, .digits = 4}, "AB0098 AB0099 AB0100 AB0101", "AB0101", {}},
        {{.start = "AB998", .quantity = 4, .digits = 3}, "AB998 AB999 AB000 AB001", "AB001", {}},
        // Stopped at 0: the end shows the last serial made.
        {{.start = "AB002", .quantity = 5, .digits = 3, .descending = true},
         "AB002 AB001 AB000",
         "AB000",
         "序號無法繼續往下遞減"},
        {{.start = "AB0001XY", .quantity = 3, .digits = 6, .take = 4}, "AB0001XY AB0002XY AB0003XY", "AB0003XY", {}},
        {{.start = "LOT", .quantity = 2, .digits = 0, .take = 3}, "LOT000 LOT001", "LOT001", {}},
        {{.start = "A123", .quantity = 2, .digits = 3}, {}, {}, "起始序號輸入有誤請檢查"},
        {{.start = "AB12C", .quantity = 2, .digits = 3}, {}, {}, "尾碼3碼不為數字,請檢查"},
        {{.start = "A0195", .end = "A0203"}, "A0195 A0196 A0197 A0198 A0199 A0200 A0201 A0202 A0203", "A0203", {}},
        {{.start = "SN-0010-A", .end = "SN-0012-A", .digits = 2, .take = 1},
         "SN-0010-A SN-0011-A SN-0012-A",
         "SN-0012-A",
         {}},
        {{.start = "X77", .end = "X77"}, "X77", "X77", {}},
        {{.start = "A100", .end = "B100"}, {}, {}, "起始序號輸入有誤,請檢查"},
        {{.start = "AB12", .end = "AC12"}, {}, {}, "尾碼3碼不為數字,請檢查"},
        {{.start = "A10", .end = "A9"}, {}, {}, "起始序號與終止序號長度不同,請檢查"},
        {{.start = "A20", .end = "A10"}, {}, {}, "起始序號大於終止序號,請檢查"},
        {{.start = "A10"}, {}, {}, "起始序號輸入有誤請檢查"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.run.start.toStdString());
        try {
            const GeneratedSerials made = generateSerials(each.run);
            EXPECT_EQ(made.serials.join(' '), each.made);
            EXPECT_EQ(made.end, each.end);
            EXPECT_EQ(made.stopped.value_or(QString()), each.message);
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.message(), each.message);
            // The run that stops at 0 must return its message along with its serials. Had the same
            // text been thrown, the comparison above would still pass, and this one fails.
            EXPECT_TRUE(each.made.isEmpty());
        }
    }
}

TEST(SerialGeneration, RefusesARunLongerThanABatchAndLeavesTheBatchAsItWas)
{
    const QString tooMany = QString("一次最多產生%1筆序號,請分批產生").arg(LargestRun);
    const struct {
        SerialRun run;
        // Zero stands for a refused run. "QQ002" going down makes 002, 001 and 000, so 3, however
        // large the quantity is.
        qsizetype made;
    } cases[] = {
        {{.start = "QQ000000", .quantity = LargestRun, .digits = 6}, LargestRun},
        {{.start = "QQ000000", .quantity = LargestRun + 1, .digits = 6}, 0},
        // A nine-digit quantity going down stops at 0 long before it.
        {{.start = "QQ002", .quantity = 999999999, .digits = 3, .descending = true}, 3},
        {{.start = "Q000000", .end = "Q099999"}, LargestRun},
        {{.start = "Q000000", .end = "Q100000"}, 0},
    };
    // The range Q000000 to Q099999 holds 100,000 serials and is expected to equal LargestRun, so
    // another value of that constant needs other ranges in the table.
    for (const auto& each : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(each.run.start, each.run.end).arg(each.run.quantity).toStdString());
        Lines batch(snbatch::table);
        addScanned(batch, "KEPT", 0, {});
        if (each.made == 0) {
            EXPECT_EQ(refusalOf([&] { fillWithGenerated(batch, each.run, {}); }), tooMany);
            ASSERT_EQ(batch.rows.size(), 1);
            // The refusal has to come before the batch is emptied, or the row entered earlier
            // would be lost.
            EXPECT_EQ(batch.rows[0][pdsn::sno], "KEPT");
        } else {
            fillWithGenerated(batch, each.run, {});
            // The count is that of the run alone and not one more, since the row "KEPT" is
            // replaced too.
            EXPECT_EQ(batch.rows.size(), each.made);
        }
    }
}

TEST(SerialGeneration, ScansAddOneRowEachAndAGenerationReplacesThemAll)
{
    Lines batch(snbatch::table);
    const Row values{{pdsn::goodno, "G1"}, {pdsn::mchno1, "M1"}};
    EXPECT_TRUE(addScanned(batch, "ABCDEFGHIJKLMNOPQRST", 12, values));
    EXPECT_FALSE(addScanned(batch, "   ", 12, values));
    // The scan is cut to 12 characters before it is compared, so these 16 letters become the
    // "ABCDEFGHIJKL" already in the batch. The blank scan above is passed over without a message.
    EXPECT_EQ(refusalOf([&] { addScanned(batch, "ABCDEFGHIJKLMNOP", 12, values); }), "此編號已存在明細中,請重新輸入");
    // A length of 0 means that the scan is not cut.
    EXPECT_TRUE(addScanned(batch, "XYZ", 0, values));
    EXPECT_EQ(listed(batch.rows, {snbatch::line_no, pdsn::sno, pdsn::goodno, pdsn::mchno1}),
              "1 ABCDEFGHIJKL G1 M1 | 2 XYZ G1 M1");
    // Numbering starts again at 1, and M1 is gone because the new rows take their values from this
    // call alone.
    fillWithGenerated(batch, {.start = "Q01", .quantity = 2, .digits = 1}, Row{{pdsn::goodno, "G2"}});
    EXPECT_EQ(listed(batch.rows, {snbatch::line_no, pdsn::sno, pdsn::goodno, pdsn::mchno1}), "1 Q01 G2  | 2 Q02 G2 ");
}

class SerialBatches : public PurchasingRules {
protected:
    SerialBatches()
    {
        // The expected figures rest on these settings. The letter gives numbers such as I00001,
        // two price decimals give a cost of 108.33, and no amount decimals round a tax of 12.5 to
        // 13.
        context.settings.set(pos::purchaseNumbering, "0");
        context.settings.set(pos::purchaseLetter, "I");
        context.settings.set(pos::purchasePriceSource, "1");
        context.settings.set(pos::priceDecimals, "2");
        context.settings.set(pos::amountDecimals, "0");
        database.update(goods::goodno == "A", {{goods::supno, "S2"}});
        // Four of each on hand at 100, last bought from S1 at 125.
        buyer.receive("P0", {{"A", 4, 125}, {"B", 4, 125}}, {{inp::tradedate, QDate(2024, 1, 2)}});
        // The receipt has just changed the cost and the last purchase date of both items. They are
        // set back so that the averages start from 4 × 100 = 400 and a date written later would
        // show.
        database.update(goods::goodno == "A" || goods::goodno == "B", {{goods::cost, 100}, {goods::lastin, QDate()}});
    }

    Lines batch(const std::vector<std::pair<QString, QString>>& serials)
    {
        Lines rows(snbatch::table);
        // Each row names the supplier S9, which no item and no receipt here uses, so the stored
        // serials show whether the supplier came from the row or from elsewhere.
        for (const auto& [serial, item] : serials)
            rows.append().set(pdsn::sno, serial).set(pdsn::goodno, item).set(pdsn::supno, "S9");
        return rows;
    }

    QString items() { return stored(database, {goods::goodno, goods::quantity, goods::cost, goods::lastin}); }
};
ON_BOTH_ENGINES(SerialBatches);

TEST_P(SerialBatches, TurnIntoAReceiptWhoseStockCostAndTaxMatchTheHandWorkedFigures)
{
    // Triplicate: 2 × 125 = 250, tax 12.5 to whole units 13; cost (400 + 250) / 6.
    Lines first = batch({{"A-002", "A"}, {"", "A"}, {"A-001", "A"}});
    // The row without a serial is not received, so two of A come in, not three. The M2 on the
    // first row alone shows that such values stay with their own serial.
    first.rows[0].set(pdsn::mchno2, "M2");
    const Row triplicate = receiveSerials(context, first, {.store = "W2", .supplier = "S1", .taxKind = 1});
    EXPECT_EQ(listed({triplicate}, {inp::tradeno, inp::amount, inp::tax, inp::tamount, inp::exrate, inp::stno}),
              "I00001 250 13 263 1 W2");
    EXPECT_EQ(items(), "A 6 108.33  | B 4 100 ");
    // Tax included: 2 × 125 = 250 without tax 238.10; cost (400 + 238.10) / 6.
    Lines second = batch({{"B-1", "B"}, {"B-2", "B"}});
    // With tax included the head keeps 250 and a tax of 0, while the cost uses 250 / 1.05 =
    // 238.10, giving 638.10 / 6 = 106.35.
    const Row duplicate = receiveSerials(
        context, second, {.warrantyEnd = QDate(2026, 3, 5), .store = "W1", .supplier = "S1", .taxKind = 2});
    EXPECT_EQ(listed({duplicate}, {inp::tradeno, inp::amount, inp::tax, inp::tamount}), "I00002 250 0 250");
    EXPECT_EQ(items(), "A 6 108.33  | B 6 106.35 ");
    // The two serials of an item become one line with a quantity of 2. The batch rows carry no
    // price: the 125 is that of the earlier purchase.
    EXPECT_EQ(stored(database, {ipitem::tradeno, ipitem::goodno, ipitem::tradeqty, ipitem::saleprice, ipitem::exrate,
                                ipitem::curtype}),
              "P0 A 4 125 1 NTD | P0 B 4 125 1 NTD | I00001 A 2 125 1 NTD | I00002 B 2 125 1 NTD");
    EXPECT_EQ(listed(database.rows(from(inp::table).where(inp::tradeno != "P0")), {inp::curtype}), "NTD | NTD");
    // A conversion stores the item's own supplier: S2 for A, and blank for B, which has none. The
    // S9 of the rows is not used.
    EXPECT_EQ(stored(database, {pdsn::sno, pdsn::itradeno, pdsn::supno, pdsn::goodname, pdsn::mchno2, pdsn::watype,
                                pdsn::wddate}),
              "A-002 I00001 S2 電動鑽孔機 M2 0  | A-001 I00001 S2 電動鑽孔機  0  | "
              "B-1 I00002  鋁合金鷹架  0 2026-03-05 | B-2 I00002  鋁合金鷹架  0 2026-03-05");
}

TEST_P(SerialBatches, ARefusedConversionUsesNoNumberAndAFailedOneStoresNothing)
{
    // Gives the text of the refusal, or an empty string when the conversion went through.
    const auto convert = [&](std::vector<std::pair<QString, QString>> serials, const QString& receipt = {}) {
        Lines rows = batch(serials);
        return refusalOf([&] { receiveSerials(context, rows, {.receipt = receipt, .supplier = "S1", .taxKind = 1}); });
    };
    EXPECT_EQ(convert({{"A-1", "A"}}, "P0"), "進貨單號已存在，不得轉進貨單");
    database.save(Row(pdsn::table, {{pdsn::sno, "A-1"}}));
    EXPECT_EQ(convert({{"A-1", "A"}}), "產品序號A-1已存在,請檢查");
    // The same serial twice passes the test and fails at the store; the number stays used.
    EXPECT_EQ(convert({{"A-7", "A"}, {"A-7", "A"}}), "存檔不成功,請重存!");
    EXPECT_EQ(items(), "A 4 100  | B 4 100 ");
    EXPECT_EQ(database.rows(from(inp::table)).size(), 1u);
    EXPECT_EQ(convert({}), "");
    // The two refusals took no number, the failed store used up I00001, and so the empty batch,
    // which still makes a receipt of 0, is I00002.
    EXPECT_EQ(stored(database, {inp::tradeno, inp::amount}), "P0 1000 | I00002 0");
    context.settings.set(pos::purchaseNumbering, "1");
    EXPECT_EQ(convert({{"A-8", "A"}}), "請將單號調整成自訂以外的格式");
}

TEST_P(SerialBatches, StoredForAReceiptOnFileTheyTakeTheRowsSupplierFirst)
{
    Lines rows = batch({{"A-1", "A"}, {"X-1", "NONE"}, {"", "A"}});
    // With its supplier blanked, A-1 falls back to the item's S2, while X-1 keeps its S9. X-1
    // names an unknown item and is stored without a goods name. The row without a serial is left
    // out.
    rows.rows[0].set(pdsn::supno, "").set(pdsn::mchno1, "M1").set(pdsn::mchno4, "M4");
    storePurchaseSerials(context, rows, {.receipt = "P0", .warrantyEnd = QDate(2025, 1, 1)});
    const QString today = context.today().toString(Qt::ISODate);
    EXPECT_EQ(stored(database, {pdsn::sno, pdsn::supno, pdsn::goodname, pdsn::itradeno, pdsn::watype, pdsn::mchno1,
                                pdsn::mchno4, pdsn::datadate}),
              "A-1 S2 電動鑽孔機 P0 1 M1 M4 " + today + " | X-1 S9  P0 1   " + today);
    Lines again = batch({{"A-1", "A"}});
    EXPECT_EQ(refusalOf([&] { storePurchaseSerials(context, again, {}); }), "產品序號A-1已存在,請檢查");
}

TEST_P(SerialBatches, ARentalBatchRecordsTheOwnersInOrder)
{
    database.insert({Row(ctm::table, {{ctm::ctmno, "C1"}, {ctm::ctmname, "甲公司"}, {ctm::tel1, "02-1"}}),
                     Row(ctm::table, {{ctm::ctmno, "C2"}, {ctm::ctmname, "乙公司"}, {ctm::addressc, "台南"}}),
                     Row(ctm::table, {{ctm::ctmno, "C3"}, {ctm::ctmname, "丙公司"}})});
    // The two contracts agree in their first ten characters, "R202403050", which is also all that
    // the serial's record keeps of the number.
    database.insert({Row(rent::table, {{rent::tradeno, "R20240305000001"}, {rent::ctmno, "C1"}}),
                     Row(rent::table, {{rent::tradeno, "R20240305000002"}, {rent::ctmno, "C2"}})});
    EXPECT_EQ(customerOfContract(database, "R20240305000002"), "C2"); // by the whole number, not ten characters
    const auto rentOut = [&](const QString& contract, const QString& customer, QDate bought) {
        Lines rows(snbatch::table);
        rows.append()
            .set(pdsn::sno, "U-1")
            .set(pdsn::goodno, "A")
            .set(snbatch::contract, contract)
            .set(pdsn::ctmno, customer)
            .set(pdsn::mchno1, "P-9");
        // The empty row at the end stores nothing.
        rows.append();
        storeRentalSerials(context, rows, {.warrantyEnd = QDate(2025, 6, 30), .buyDate = bought});
    };
    // Received without an owner: the first one writes an empty entry.
    database.save(Row(pdsn::table, {{pdsn::sno, "U-1"}}));
    rentOut("R20240305000001", "C1", QDate(2024, 3, 1));
    rentOut("R20240305000001", "C1", QDate(2024, 3, 2));
    // Each change of owner adds the one before to the memo. C1 rented twice and appears once, with
    // its later date of 2024.03.02, and C3, the owner at the end, is not in it. C3 also shows that
    // the row's customer counts, not the contract's, which is C2.
    rentOut("R20240305000002", "C2", QDate(2024, 4, 1));
    rentOut("R20240305000002", "C3", QDate(2024, 5, 1));
    EXPECT_EQ(stored(database, {pdsn::sno, pdsn::ctmno, pdsn::ctmname, pdsn::otradeno, pdsn::buydate, pdsn::mchno1}),
              "U-1 C3 丙公司 R202403050 2024-05-01 P-9");
    EXPECT_EQ(database.lookup(pdsn::chgmemo, pdsn::sno == "U-1"), "--,C1-甲公司-2024.03.02,C2-乙公司-2024.04.01");
}

} // namespace
} // namespace kevra
