/*
 * Drives the phrase screen and the address book screen and compares the rows they leave in the
 * tables. addPlace writes places straight to the table, while pickIn chooses them as a user would,
 * with F2 and the seekcity1 window. The last test goes through conversion and import in that
 * order, since the import needs the file that the conversion makes.
 */
#include "driver/station.h"
#include "installation.h"
#include "platform/dbf_file.h"

namespace kevra {

using testing::ElementsAre;

class PhrasesAndAddresses : public StationTest {
protected:
    void addPlace(const char* number, const char* parent, const char* name)
    {
        db.save(Row(addr::table, {{addr::serno, number}, {addr::fatherno, parent}, {addr::name, name}}));
    }
    void pickIn(Window& screen, const QString& box, const QString& place)
    {
        screen.click(box).key(Qt::Key_F2);
        station.window("seekcity1").pick(place);
    }
    QStringList book() { return everything(db).filter("addr|").replaceInStrings("addr|", ""); }
};
ON_BOTH_ENGINES(PhrasesAndAddresses);

TEST_P(PhrasesAndAddresses, PhrasesGetFreshKeysAndReachThePicker)
{
    Window screen = station.open("系統維護", "片語資料建立");
    screen.press("新增").type("標題", "共用片語").addLine({{"片語內容", "請於期限內歸還"}, {"說明/代號", "A1"}});
    screen.press("覆製一行").typeCell(1, "片語內容", "不含運費").press("插入一行").shot("phrase").key(Qt::Key_F3);
    station.expectMessage("存檔完畢").answer(Answer::No);
    // The copied line keeps the code A1, the inserted line was left blank and is not stored, and
    // the two lines and the head row carry the numbers 1, 2 and 3.
    EXPECT_THAT(everything(db).filter(QRegularExpression("^ph")),
                ElementsAre("phrase|A1|請於期限內歸還|共用片語|1", "phrase|A1|不含運費|共用片語|2",
                            "phmst|共用片語|3|2024-03-05"));

    station.ask("seekphra").shot("seekphra").pick("不含運費");
    EXPECT_EQ(station.answered()->key, "不含運費");
}

TEST_P(PhrasesAndAddresses, ACopyIsANewPlaceUnderTheParentThatWasLoaded)
{
    addPlace("100001", "", "臺北市");
    addPlace("100002", "", "高雄市");
    addPlace("200001", "100001", "大安區");
    addPlace("200002", "100002", "新興區");
    Window screen = station.open("系統維護", "全省地址維護");
    pickIn(screen, "縣市", "高雄市");
    pickIn(screen, "鄉鎮市區", "新興區");
    screen.press("代入資料");
    // 新興區 has nothing beneath it, so there are no lines to load and 存檔 stays off.
    station.expectMessage("無此期間資料").ok();
    EXPECT_FALSE(screen.isEnabled("存檔"));

    pickIn(screen, "縣市", "臺北市");
    EXPECT_EQ(screen.text("鄉鎮市區"), "");
    screen.press("代入資料").press("覆製一行").typeCell(1, "名稱", "信義區").clickCell(1, "更新").shot("addredit");
    // The city box changes after loading, but the copy still goes under 100001, whose places were
    // loaded. It becomes 200003, since 200002 is in use under the other city.
    pickIn(screen, "縣市", "高雄市");
    screen.press("存檔");
    station.expectMessage("存檔完成,是否繼續").answer(Answer::Yes);
    EXPECT_THAT(book().filter("|100001|"), ElementsAre("200001|100001|大安區|||", "200003|100001|信義區|||"));
    EXPECT_EQ(screen.lineCount(), 0);
}

TEST_P(PhrasesAndAddresses, ConversionAndImportReplaceTheBookAndCloseTheScreen)
{
    addPlace("100009", "", "舊市");
    Row road;
    for (const char* field : {"city", "area", "road", "zipcode", "zip3a", "scoop"})
        road.put(textField(field, 6), field);
    Window screen = station.open("系統維護", "全省地址維護");
    screen.press("地址轉檔");
    station.window("addrtran2").shot("addrtran2").press("地址轉檔");
    station.expectMessage("找不到檔案").ok();
    writeDbf(station.context().home.path("rall1.dbf"), road.columns(), {road});
    station.window("addrtran2").press("地址轉檔");
    station.expectMessage("地址轉檔處理完成。").ok();

    screen.press("匯入地址");
    station.window("addrtran").press("匯入資料");
    station.expectMessage("匯入資料成功。").ok();
    EXPECT_FALSE(screen.isOpen());
    // One road makes a city, a district and a road; a fourth row would mean that 舊市 had survived.
    EXPECT_EQ(book().size(), 3);
}

} // namespace kevra
