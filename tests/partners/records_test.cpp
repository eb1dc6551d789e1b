/*
 * Takes four kinds of record through their whole life with one table of cases: new, change, query,
 * copy, print and delete. Each round opens its screen from the menu, uses keys rather than buttons
 * and closes the screen at the end. The code read after the first save leads through the rest of
 * the round, because most of the screens number their records themselves. Steps that a screen does
 * not offer have an empty entry in the table and are skipped.
 */
#include "partners_test.h"

namespace kevra {

/// What a clerk does all day with customers, suppliers, staff and lessors, from the menu and by keyboard alone.
class PartnerRecords : public PartnersTest {
protected:
    void alt(Window& screen, Qt::Key key) { screen.key(key, Qt::AltModifier); }
    void saveAndStop(Window& screen)
    {
        screen.key(Qt::Key_F3);
        station.expectMessage("存檔完畢!是否繼續").answer(Answer::No);
    }
};
ON_BOTH_ENGINES(PartnerRecords);

TEST_P(PartnerRecords, AreCreatedFoundChangedCopiedPrintedAndDeletedByKeyboard)
{
    struct Case {
        QString pad, bar;
        Column key, nameField;
        QString code, name;
        /// Typed after New, up to the name; empty when the code is numbered.
        QString typedCode;
        /// Typed into the query window to reach and fill its name.
        QString nameCriterion;
        QString query, pickList, copy, print;
    };
    // The tabs in the name criterion count the fields before the name, so they have to follow any
    // change to a query window. 同電 comes from the middle of 大同電子 and does not occur in the stored
    // supplier 大同機電工業, so the new record is the one hit.
    const Case cases[] = {
        {"客戶管理", "客戶資料管理系統", ctm::ctmno, ctm::ctmname, "客戶代號", "客戶名稱", "", "\t\t\t\t同電",
         "ctmsfmt", "lookctm", "ctmcopy", "pctm"},
        {"基本資料", "廠商基本資料建立系統", sup::supno, sup::supname, "廠商代號", "廠商名稱", "", "\t\t\t同電",
         "supssfmt", "looksup", "supcopy", "psup"},
        {"基本資料", "業務基本資料建立系統", sales::salesno, sales::salesname, "業務代號", "業務名稱", "", "\t同電",
         "salessfmt", "", "", ""},
        {"基本資料", "出  租  人資料建立系統", renter::renno, renter::renname, "出租人代號", "出租人名稱", "A7\n",
         "\t\t\t同電", "rentersfmt", "", "", "prenter"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.bar.toStdString());
        Window screen = station.open(each.pad, each.bar);
        alt(screen, Qt::Key_A);
        screen.keys(each.typedCode + "大同\n");
        saveAndStop(screen);
        // Read after the save, since a number is settled only then.
        const QString code = screen.text(each.code);
        ASSERT_FALSE(code.isEmpty());
        EXPECT_EQ(db.find(each.key, code).value().value(each.nameField), Value("大同"));

        alt(screen, Qt::Key_E);
        // The cursor must be at the end of the name so that 電子 is added to 大同 and does not replace
        // it.
        screen.key(Qt::Key_F7).key(Qt::Key_End).keys("電子\n");
        saveAndStop(screen);
        EXPECT_EQ(screen.text(each.name), "大同電子");

        alt(screen, Qt::Key_L);
        // The screen has to leave the record first. Otherwise the query could find nothing and the
        // code would still match.
        ASSERT_NE(screen.text(each.code), code);
        alt(screen, Qt::Key_R);
        station.window(each.query).keys(each.nameCriterion).key(Qt::Key_Return, Qt::ControlModifier);
        // Customers and suppliers show the pick list even for a single hit, while staff and
        // lessors go straight to the record.
        if (!each.pickList.isEmpty())
            station.window(each.pickList).key(Qt::Key_Return);
        EXPECT_EQ(screen.text(each.code), code);

        if (!each.copy.isEmpty()) {
            alt(screen, Qt::Key_A);
            alt(screen, Qt::Key_Q);
            station.window(each.copy).keys(code).key(Qt::Key_Return, Qt::ControlModifier);
            saveAndStop(screen);
            EXPECT_EQ(screen.text(each.name), "大同電子");
            EXPECT_NE(screen.text(each.code), code);
            // The copy has the same name under another code. It is removed here so that the
            // original alone remains for the steps below.
            alt(screen, Qt::Key_D);
            station.expectMessage("是否確定刪除?").answer(Answer::Yes);
        }

        if (!each.print.isEmpty()) {
            alt(screen, Qt::Key_P);
            Window print = station.window(each.print);
            EXPECT_THAT(print.printed().toStdString(), HasSubstr("大同電子"));
            alt(print, Qt::Key_H);
            EXPECT_FALSE(station.isOpen(each.print));
        }

        screen.key(Qt::Key_F5);
        alt(screen, Qt::Key_R);
        // The original is fetched by its code, so the deletion hits the right record whichever one
        // the screen showed after the copy was gone. A query by the whole code needs no pick list.
        station.window(each.query).keys(code).key(Qt::Key_Return, Qt::ControlModifier);
        alt(screen, Qt::Key_D);
        station.expectMessage("是否確定刪除?").answer(Answer::Yes);
        EXPECT_FALSE(db.exists(each.key, code));
        alt(screen, Qt::Key_C);
        EXPECT_FALSE(screen.isOpen());
    }
}

} // namespace kevra
