/*
 * Lets tests work the receivables windows by keys, buttons and messages as a clerk does. The
 * helpers answer the messages that a save or a delete brings up and check the books after each
 * step, so a posting error shows at the step that made it.
 */
#pragma once

#include "driver/station.h"
#include "fixtures.h"
#include "support/books.h"

namespace kevra {

/// A workstation with two customers, neither code the start of the other, on which the books must balance in the end.
class ClerkTest : public StationTest {
protected:
    // Contracts made by addContract have goods A on their line, so it must exist here.
    ClerkTest()
    {
        db.insert({Row(ctm::table, {{ctm::ctmno, "C1"},
                                    {ctm::ctmname, "大同營造股份有限公司"},
                                    {ctm::tel1, "02-2345-6789"},
                                    {ctm::attention, "林志明"}}),
                   Row(ctm::table, {{ctm::ctmno, "C2"}, {ctm::ctmname, "永豐水電工程行"}})});
        db.save(
            Row(goods::table, {{goods::goodno, "A"}, {goods::goodname, "高空作業車 12 米"}, {goods::listprice, 1000}}));
        db.save(Row(currency::table, {{currency::curtype, "USD"}, {currency::exrate, 31.5_d}}));
        db.save(Row(account::table,
                    {{account::accno, "B1"}, {account::accname, "第一銀行"}, {account::bkaccno, "123-456"}}));
    }
    void TearDown() override { EXPECT_TRUE(booksBalance(db)); }

    Window openReceipts() { return station.open("帳款管理", "收款沖帳管理系統"); }
    Window openDeposits() { return station.open("帳款管理", "押金繳款管理系統"); }
    Window openRefunds() { return station.open("帳款管理", "押金退款管理系統"); }

    // Expects a new document: only then does F3 ask whether to continue, and No ends the entry.
    void saveNew(Window& document)
    {
        document.key(Qt::Key_F3);
        station.expectMessage("是否繼續").answer(Answer::No);
        EXPECT_TRUE(booksBalance(db));
    }

    // Saving a change must bring up no message, unlike saving a new document.
    void saveEdit(Window& document)
    {
        document.key(Qt::Key_F3);
        EXPECT_EQ(station.message(), "");
        EXPECT_TRUE(booksBalance(db));
    }

    void remove(Window& document)
    {
        document.press("刪除");
        station.expectMessage("確定刪除本筆資料").answer(Answer::Yes);
        EXPECT_TRUE(booksBalance(db));
    }

    void bringInUnpaid(Window& receipt)
    {
        receipt.press("代入未沖");
        station.window("rentunpay").shot("rentunpay").press("確定");
    }
};

} // namespace kevra
