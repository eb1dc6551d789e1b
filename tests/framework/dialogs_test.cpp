#include "driver/station.h"
#include "framework/controls/auxiliary.h"
#include "framework/screens.h"

namespace kevra {

using testing::ElementsAre;

class Dialogs : public StationTest {
protected:
    Window open(const Item& body)
    {
        station.registry().add("form", Prompt{"form", body});
        return station.ask("form");
    }
};
ON_BOTH_ENGINES(Dialogs);

TEST_P(Dialogs, AnAddressIsComposedAndAppended)
{
    const auto place = [&](const char* serial, const char* parent, const char* name, const char* code) {
        db.save(Row(addr::table,
                    {{addr::serno, serial}, {addr::fatherno, parent}, {addr::name, name}, {addr::areano, code}}));
    };
    place("1", "", "台北市", "");
    place("2", "1", "中正區", "100");
    place("3", "2", "館前路", "10047");
    Window form = open(getkey("地址", sales::saddr).addressButton()).fill("地址", "總部").key(Qt::Key_F2);

    Window address = station.window("getaddr");
    for (const auto& [level, name] : Cells{{"縣市", "台北市"}, {"鄉鎮市區", "中正區"}, {"路村街", "館前路"}}) {
        address.press(level);
        station.window("seekcity1").pick(name);
    }
    address.press("8").keys("8").press("號").shot("getaddr").press("確定");
    EXPECT_EQ(form.text("地址"), "總部10047台北市中正區館前路88號");
}

TEST_P(Dialogs, APhraseIsAppendedFromTheFieldsOwnTitleOrTheSharedOnes)
{
    station.settings().setmark('1', 106, 1, "1");
    for (const auto& [title, text] : Cells{{"備註欄", "b"}, {"共用片語", "a"}, {"其他", "c"}})
        db.save(Row(phrase::table, {{phrase::phmstno, title}, {phrase::phrasename, text}}));
    Window form = open(getkey("備註", sales::emptype).phrases()).fill("備註", "x ").key(Qt::Key_F2);
    EXPECT_THAT(station.window("lookphrase").column("片語內容"), ElementsAre("a", "b"));
    station.window("lookphrase").pick("b");
    EXPECT_EQ(form.text("備註"), "xb");
}

TEST_P(Dialogs, ADateIsTypedInTheChosenFormatPickedOrEmptied)
{
    station.settings().setmark('1', 31, 1, "3");
    Window form = open(getkey("日期", sales::startdate)).keys("28022024").key(Qt::Key_F2);
    station.window("kvcalendar").key(Qt::Key_Right).shot("kvcalendar").key(Qt::Key_Return);
    EXPECT_EQ(form.text("日期"), "29/02/2024");
    form.type("日期", "").press("確定");
    EXPECT_EQ(station.answered()->row[sales::startdate], QDate());
}

TEST_P(Dialogs, MailIsNotReportedAsSentWhenItWasNot)
{
    open(msmail([] { return Mail{.to = "a@example.com", .attachment = "/no/such/file"}; })).press("傳郵件");
    station.expectMessage("/no/such/file").ok();
    EXPECT_EQ(station.message(), "");
}

} // namespace kevra
