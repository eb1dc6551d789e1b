/*
 * Works the program's forms and dialogs as a user does, by keys, clicks, pastes and menus, and
 * checks what the fields show, what the record holds and what the program says. A test usually
 * builds a form from items, opens it through the fixture and acts on the Window it gets back;
 * dialogs that open on top are reached through the station by name. A refusal comes either at once
 * as a tip, with the box left as it was, or as a message when the box is left, which has to be
 * answered before the test can go on. The clipboard and the tip are shared by the whole process,
 * so a test sets the one before it pastes, and where an old tip could mislead it hides that first.
 */
#include "driver/station.h"
#include "driver/window_manager.h"
#include "framework/controls/auxiliary.h"
#include "framework/controls/item_tile.h"
#include "framework/screens.h"
#include "support/small_disk.h"

#include <QTest>
#include <QtWidgets>

namespace kevra {

using testing::ElementsAre;

class Dialogs : public StationTest {
protected:
    // Registers the body under the name form and asks for it as the program asks for its own
    // windows. A single item serves as well as a Form or a Stack.
    Window open(const Item& body)
    {
        station.registry().add("form", Prompt{"form", body});
        return station.ask("form");
    }
};
// A TEST_P runs only through an instantiation, which this supplies for the fixture.
ON_BOTH_ENGINES(Dialogs);

TEST_P(Dialogs, AnAddressIsComposedAndAppended)
{
    // Places form a tree through the parent's number: the city is 1, the district under it 2, the
    // roads under the district 3 and 4.
    const auto place = [&](const char* serial, const char* parent, const char* name, const char* code) {
        db.save(Row(addr::table,
                    {{addr::serno, serial}, {addr::fatherno, parent}, {addr::name, name}, {addr::areano, code}}));
    };
    place("1", "", "台北市", "");
    place("2", "1", "中正區", "100");
    place("3", "2", "館前路", "10047");
    // F2 opens the dialog on a field that already holds text; the address is put behind 總部 and
    // does not replace it.
    Window form = open(getkey("地址", sales::saddr).addressButton()).fill("地址", "總部").key(Qt::Key_F2);

    Window address = station.window("getaddr");
    for (const auto& [level, name] : Cells{{"縣市", "台北市"}, {"鄉鎮市區", "中正區"}, {"路村街", "館前路"}}) {
        address.press(level);
        station.window("seekcity1").pick(name);
    }
    // The button and the key add an 8 each, and the last button adds 號, which makes 88號. The
    // road's own code 10047 goes into the address, not the district's 100.
    address.press("8").keys("8").press("號").shot("getaddr").press("確定");
    EXPECT_EQ(form.text("地址"), "總部10047台北市中正區館前路88號");

    // The postal code is the whole of its five places, blanks and all.
    place("4", "2", "忠孝西路", "100");
    form.fill("地址", "").key(Qt::Key_F2);
    Window again = station.window("getaddr");
    for (const auto& [level, name] : Cells{{"縣市", "台北市"}, {"鄉鎮市區", "中正區"}, {"路村街", "忠孝西路"}}) {
        again.press(level);
        station.window("seekcity1").pick(name);
    }
    again.press("確定");
    EXPECT_EQ(form.text("地址"), "100  台北市中正區忠孝西路");
}

TEST_P(Dialogs, APhraseIsAppendedFromTheFieldsOwnTitleOrTheSharedOnes)
{
    station.settings().set(pos::usesPhraseSearchWindow, "1");
    for (const auto& [title, text] : Cells{{"備註欄", "b"}, {"共用片語", "a"}, {"其他", "c"}})
        db.save(Row(phrase::table, {{phrase::phmstno, title}, {phrase::phrasename, text}}));
    Window form = open(getkey("備註", sales::emptype).phrases()).fill("備註", "x ").key(Qt::Key_F2);
    // The phrase under 備註欄 and the shared one are offered, the one under 其他 is not. They come in
    // order, a before b, though b was saved first.
    EXPECT_THAT(station.window("lookphrase").column("片語內容"), ElementsAre("a", "b"));
    station.window("lookphrase").pick("b");
    // The blank typed after the x is gone once the phrase is appended.
    EXPECT_EQ(form.text("備註"), "xb");
}

TEST_P(Dialogs, AFieldTellsACodeItsPickListAnsweredFromOneTypedUntilTheUserChangesIt)
{
    static constexpr auto Kind = tkind::tkindno.as("lcKind");
    static constexpr auto Answered = flagField("lAnswered");
    db.save(Row(tkind::table, {{tkind::tkindno, "K1"}, {tkind::tkindname, "工程"}}));
    // The flag goes into the record beside the code, so that a reader of the row can tell a picked
    // K1 from a typed one, which the code alone does not show.
    Window form = open(Form{fgetkey("單據類別", Kind).pick("looktkind").marksAnswer(Answered)});
    const auto pick = [&] {
        form.pressBeside("單據類別");
        station.window("looktkind").pick("工程");
    };
    const struct {
        const char* entry;
        std::function<void()> enter;
        bool answered;
    } entries[] = {
        {"as it starts", [] {}, false},
        {"typed", [&] { form.fill("單據類別", "K1"); }, false},
        {"picked over the same code typed",
         [&] {
             form.fill("單據類別", "K1");
             pick();
         },
         true},
        {"picked, then the pick list cancelled",
         [&] {
             pick();
             form.pressBeside("單據類別");
             // Escape gives no answer, so the earlier pick still stands and the flag with it.
             station.window("looktkind").key(Qt::Key_Escape);
         },
         true},
        // Changed and changed back: what it holds was typed.
        {"picked, then a letter typed and taken back",
         [&] {
             pick();
             form.keys("2").key(Qt::Key_Backspace);
         },
         false},
    };
    for (const auto& [entry, enter, answered] : entries) {
        // Emptying the field is itself a change by the user, so it must clear the flag that the
        // round before set; otherwise the entries that expect false would fail after a picked one.
        form.fill("單據類別", "");
        enter();
        form.key(Qt::Key_Tab);
        EXPECT_EQ(form.screen().record()[Answered], answered) << entry;
    }
}

TEST_P(Dialogs, ADateIsTypedInTheChosenFormatPickedOrEmptied)
{
    station.settings().set(pos::dateForm, "3");
    // In this format the day comes first, so the keys mean 28 February 2024. One step to the right
    // in the calendar gives the 29th, as 2024 is a leap year.
    Window form = open(getkey("日期", sales::startdate)).keys("28022024").key(Qt::Key_F2);
    station.window("kvcalendar").key(Qt::Key_Right).shot("kvcalendar").key(Qt::Key_Return);
    EXPECT_EQ(form.text("日期"), "29/02/2024");
    form.type("日期", "").press("確定");
    // An emptied date is stored as the null date, not as the day that the field held before.
    EXPECT_EQ(station.answered()->row[sales::startdate], QDate());
}

TEST_P(Dialogs, WhatIsPastedIsStoredAsItIsShown)
{
    constexpr auto Code = textField("code", 7);
    constexpr auto Price = numberField("price", 9, 3);
    Window form = open(Form{getkey("code", Code), getkey("price", Price)});
    // A Chinese character takes two of the 7 places: 發電機 fills 6, and a fourth character would
    // need 8. A line end at the close is dropped, a tab inside becomes a blank, and control
    // characters vanish. A comma that groups thousands is taken out, while a text that is no
    // number is refused whole and leaves 0 in the emptied field.
    const std::tuple<Column, const char*, const char*> cases[] = {{Code, "A001\r\n", "A001"},
                                                                  {Code, "A\tB\n", "A B"},
                                                                  {Code, "發電機租賃", "發電機"},
                                                                  {Code, "1\x1bp0\x19@\x7f", "1p0@"},
                                                                  {Price, " 1,200.5\r\n", "1200.5"},
                                                                  {Price, "1.,25", "0"},
                                                                  {Price, "12a", "0"}};
    for (const auto& [field, pasted, stored] : cases) {
        QGuiApplication::clipboard()->setText(pasted);
        form.fill(field.label(), "").key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form.screen().record().value(field).text(), stored) << pasted;
    }
}

TEST_P(Dialogs, AFigureNeverChangesItsMagnitudeFromWhatWasTyped)
{
    station.settings().set(pos::dateForm, "3");
    constexpr auto Count = numberField("count", 6, 0);
    constexpr auto Price = numberField("price", 9, 2);
    constexpr auto Day = dateField("day");
    constexpr auto Days = intField("days");
    Window form =
        open(Form{getkey("count", Count), getkey("price", Price), getkey("day", Day), spin("days", Days, 0, 999)});
    // What a field cannot keep is left off and never run together with the digits before it: 2.5
    // in a whole number gives 2, not 25, and 1.2.5 gives 1.2, not 1.25. Full-width digits, signs
    // and points count as their plain forms, and so does the 。 of an input method.
    const std::tuple<Column, const char*, Value> typed[] = {{Count, "2.5", 2},
                                                            {Count, "0.5", 0},
                                                            {Count, "12.", 12},
                                                            {Count, "１２", 12},
                                                            {Count, "－３", -3},
                                                            {Count, "2。5", 2},
                                                            {Price, "１２．５", *Decimal::parse(u"12.5")},
                                                            {Price, "1.234", *Decimal::parse(u"1.23")},
                                                            {Price, "1.2.5", *Decimal::parse(u"1.2")},
                                                            {Day, "２８０２２０２４", QDate(2024, 2, 28)},
                                                            {Days, "１２", 12}};
    for (const auto& [field, keys, stored] : typed) {
        form.fill(field.label(), "").keys(keys).key(Qt::Key_Tab);
        EXPECT_EQ(form.screen().record().value(field), stored) << keys;
    }
    // A paste is judged as a whole: 2.5 is refused by the whole number and leaves 0, where the
    // same figure typed key by key left 2.
    for (const auto& [field, pasted, stored] : {std::tuple<Column, const char*, Value>{Count, "２.５", 0},
                                                {Count, "１,２００", 1200},
                                                {Day, "０１０３２０２５", QDate(2025, 3, 1)}}) {
        QGuiApplication::clipboard()->setText(pasted);
        form.fill(field.label(), "").key(Qt::Key_V, Qt::ControlModifier).key(Qt::Key_Tab);
        EXPECT_EQ(form.screen().record().value(field), stored) << pasted;
    }
}

TEST_P(Dialogs, WhatCannotBePartOfTheNumberLeavesTheBoxAsItWasSelectionIncludedAndSaysSo)
{
    constexpr auto Count = numberField("count", 6, 0);
    Window form = open(Form{getkey("code", textField("code", 7)), getkey("count", Count)});
    // Goes to the other field and comes back by Tab, which selects what the box holds; a click
    // into the box would only place the caret.
    const auto reachedByTab = [&](const char* holding) {
        form.type("count", holding).click("code").key(Qt::Key_Tab);
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    };
    const std::pair<std::function<void()>, const char*> refused[] = {
        {[&] { form.keys("x"); }, "「x」不是數字,此欄只能輸入數字"},
        {[&] {
             QGuiApplication::clipboard()->setText("12a");
             form.key(Qt::Key_V, Qt::ControlModifier);
         },
         "「12a」不是數字,此欄只能輸入數字"},
        {[&] { form.drop("abc"); }, "「abc」不是數字,此欄只能輸入數字"}};
    for (const auto& [refuse, told] : refused) {
        QLineEdit* box = reachedByTab("1");
        refuse();
        EXPECT_EQ(shownTip(), told);
        EXPECT_EQ(box->text(), "1") << told;
        // The selection matters as much as the text: with it gone, the next digit would be added
        // to the 1 instead of replacing it.
        EXPECT_EQ(box->selectedText(), "1") << told;
    }
    // The first digit still replaces a figure reached by Tab, and what the box shows is what it holds.
    for (const auto& [holding, keys, shown] : {std::tuple{"1", "x5", "5"},
                                               {"1", "CN00006", "00006"},
                                               {"", "1O0", "10"},
                                               {"", "2l5", "25"},
                                               {"", "1e30", "130"}}) {
        // Letters drop out and the digits around them stay, so 1O0 with a letter O shows 10, and
        // 1e30 is read as 130, not as a power of ten.
        reachedByTab(holding);
        form.keys(keys);
        EXPECT_EQ(form.text("count"), shown) << keys;
        form.key(Qt::Key_Tab);
        EXPECT_EQ(form.screen().record().value(Count), Value(*Decimal::parse(QString(shown)))) << keys;
    }
}

TEST_P(Dialogs, ACommaIsTakenOnlyWhereItGroupsThousands)
{
    constexpr auto Price = numberField("price", 9, 2);
    Window form = open(Form{getkey("price", Price), getkey("next", textField("next", 5))});
    for (const auto& [keys, stored] : {std::pair{"1,000", 1000_d}, {"12,345.5", 12345.5_d}, {"-12,345", -12345_d}}) {
        // Leaving the box by Tab stores the figure without its commas.
        form.fill("price", "").keys(keys).key(Qt::Key_Tab);
        EXPECT_EQ(form.screen().record().value(Price), Value(stored)) << keys;
    }
    // Typed out, "1,5" could still have become 1,500: leaving the box refuses it.
    for (const char* keys : {"1,5", "12,5", "1,"}) {
        form.fill("price", "").keys(keys).key(Qt::Key_Tab);
        station.expectMessage(QString("「%1」不是數字,此欄只能輸入數字").arg(keys)).ok();
        EXPECT_EQ(form.focused(), "price") << keys;
        EXPECT_EQ(form.text("price"), keys);
        // An acceptable figure lets the focus go; with the refused one still in it, the box would
        // hold the focus and tell its message again.
        form.fill("price", "8").key(Qt::Key_Tab);
    }
    // A key or a paste that no figure can follow is refused at once, the box as it was.
    const auto paste = [&](const char* text) {
        QGuiApplication::clipboard()->setText(text);
        form.key(Qt::Key_V, Qt::ControlModifier);
    };
    // The tip quotes the whole text that the key would have made, such as 1234, with its comma,
    // and not the key alone. Typing 12,5 has to wait, since a further digit may complete the
    // group; a paste or a drop brings its text complete and is refused at once.
    const std::tuple<const char*, std::function<void()>, const char*> refused[] = {
        {"1234", [&] { form.keys(","); }, "「1234,」不是數字,此欄只能輸入數字"},
        {"1,234", [&] { form.keys("5"); }, "「1,2345」不是數字,此欄只能輸入數字"},
        {"1,5", [&] { form.keys("."); }, "「1,5.」不是數字,此欄只能輸入數字"},
        {"", [&] { form.keys(","); }, "「,」不是數字,此欄只能輸入數字"},
        {"", [&] { paste("12,5"); }, "「12,5」不是數字,此欄只能輸入數字"},
        {"", [&] { paste("1.,25"); }, "「1.,25」不是數字,此欄只能輸入數字"},
        {"", [&] { form.drop("1,5"); }, "「1,5」不是數字,此欄只能輸入數字"}};
    for (const auto& [holding, refuse, told] : refused) {
        form.fill("price", holding);
        // Takes the last round's tip away, so that it cannot pass for the answer to this one.
        QToolTip::hideText();
        refuse();
        EXPECT_EQ(shownTip(), told);
        EXPECT_EQ(form.text("price"), holding) << told;
    }
    form.fill("price", "");
    // The same way in accepts a comma that does group thousands, so what was refused above is the
    // place of the comma and not the paste.
    paste("12,345.5");
    form.key(Qt::Key_Tab);
    EXPECT_EQ(form.screen().record().value(Price), Value(12345.5_d));
}

TEST_P(Dialogs, AfterAPickALetterRefusedLeavesTheFirstDigitToReplaceTheFigure)
{
    static constexpr auto Count = numberField("count", 6, 0);
    // F2 here sets the figure from code, as a pick does; the box has the focus all the while and
    // is not entered anew.
    Window form =
        open(Form{getkey("count", Count).onKey(Qt::Key_F2, [](Screen&, Row& row) { row.setValue(Count, 1); })});
    form.fill("count", "").key(Qt::Key_F2).keys("x");
    EXPECT_EQ(shownTip(), "「x」不是數字,此欄只能輸入數字");
    EXPECT_EQ(form.text("count"), "1");
    // The 5 takes the place of the 1 that F2 set; had the refused letter ended the replacing, the
    // result would be 15.
    form.keys("5").key(Qt::Key_Tab);
    EXPECT_EQ(form.screen().record().value(Count), Value(5));
}

TEST_P(Dialogs, ADateOrSpinBoxRefusesWhatCannotBePartOfItInWordsAndStaysAsItWas)
{
    station.settings().set(pos::dateForm, "2");
    constexpr auto Day = dateField("day");
    constexpr auto Days = intField("days");
    Window form = open(Form{getkey("day", Day), spin("days", Days, 0, 999)});
    // Reached by a key, a date that holds a value takes the digits over it from its start.
    const auto reached = [&](const char* field, const char* holding) {
        // Fills the field, leaves it and comes back by keys, so that the edit under test meets the
        // box as the keyboard reaches it.
        form.fill(field, holding).key(Qt::Key_Tab).key(Qt::Key_Backtab, Qt::ShiftModifier);
        if (QString(field) == "days")
            form.key(Qt::Key_Tab).key(Qt::Key_Backtab, Qt::ShiftModifier);
    };
    const auto paste = [&](const char* text) {
        QGuiApplication::clipboard()->setText(text);
        form.key(Qt::Key_V, Qt::ControlModifier);
    };
    struct Case {
        const char* field;
        const char* holding;
        std::function<void()> edit;
        const char* told;
        const char* shown;
    };
    // In the first case the 1 goes over the first digit of 2026, giving 1026, before the x is
    // refused: only the refused key is without effect. An emptied spin box shows its least, 0. A
    // fourth digit after 999 would make a figure beyond the range, so it is refused as a letter
    // is.
    const Case cases[] = {
        {"day", "20261230", [&] { form.keys("1x"); }, "「x」不是日期,此欄只能輸入日期", "1026/12/30"},
        {"day", "20261230", [&] { paste("abc"); }, "「abc」不是日期,此欄只能輸入日期", "2026/12/30"},
        {"day", "20261230", [&] { form.key(Qt::Key_A, Qt::ControlModifier).drop("明天"); },
         "「明天」不是日期,此欄只能輸入日期", "2026/12/30"},
        {"days", "", [&] { form.keys("-"); }, "「-」不可輸入,此欄只能是 0 至 999 的整數", "0"},
        {"days", "12", [&] { form.key(Qt::Key_End).keys("x"); }, "「x」不可輸入,此欄只能是 0 至 999 的整數", "12"},
        {"days", "999", [&] { form.key(Qt::Key_End).keys("9"); }, "「9」不可輸入,此欄只能是 0 至 999 的整數", "999"},
        {"days", "5", [&] { paste("7天"); }, "「7天」不可輸入,此欄只能是 0 至 999 的整數", "5"}};
    for (const Case& refused : cases) {
        reached(refused.field, refused.holding);
        refused.edit();
        EXPECT_EQ(shownTip(), refused.told);
        EXPECT_EQ(form.text(refused.field), refused.shown) << refused.told;
    }
    // The box as it was is what is stored.
    reached("day", "20261230");
    paste("abc");
    form.key(Qt::Key_Tab);
    EXPECT_EQ(form.screen().record().value(Day), QDate(2026, 12, 30));
    reached("days", "0");
    // The refused sign takes the 1 after it along; otherwise a figure typed as -1 would be stored
    // as 1.
    form.keys("-1").key(Qt::Key_Tab);
    EXPECT_EQ(form.screen().record().value(Days), Value(0));
}

TEST_P(Dialogs, ASpinBoxStoresWhatWasTypedOrOnceItRefusedASignCommaOrPointWhatItHeld)
{
    constexpr auto Days = intField("days");
    Window form = open(Form{spin("days", Days, 0, 999), getkey("next", textField("next", 5))});
    // A null pointer stands for a case without a refusal, whose tip must be empty.
    const auto told = [](const char* refused) {
        return refused ? QString("「%1」不可輸入,此欄只能是 0 至 999 的整數").arg(refused) : QString();
    };
    // Full-width keys come through an input method.
    const std::tuple<const char*, const char*, const char*, int> cases[] = {
        {"999", "5", nullptr, 5}, // over the figure that Tab selected, not beside it
        {"12", "x5", "x", 5},     // a letter is dropped, as a number box drops it
        {"0", "1,5", ",", 1},     {"0", "-1", "-", 0},  {"0", "1.5", ".", 1},
        {"7", "-1", "-", 7},      {"7", "－１", "-", 7}};
    for (const auto& [holding, keys, refused, stored] : cases) {
        form.fill("days", holding).key(Qt::Key_Tab).key(Qt::Key_Backtab, Qt::ShiftModifier);
        QToolTip::hideText();
        // A letter drops out alone, so x5 gives 5. After a sign, a comma or a point the digits
        // that follow are dropped as well, since they belong to a figure the box cannot hold: 1,5
        // stays 1 and does not become 15, and -1 typed over 7 leaves the 7.
        form.keys(keys);
        EXPECT_EQ(shownTip(), told(refused)) << keys;
        form.key(Qt::Key_Tab);
        EXPECT_EQ(form.screen().record().value(Days), Value(stored)) << keys;
    }
    // Another kind of edit ends the refusal: a key, or a click on the arrows or into the line.
    const auto refuseAComma = [&] {
        // Leaves 1 in the box with the refusal still in force, so that a 5 typed straight after it
        // would be dropped.
        form.fill("days", "0").key(Qt::Key_Tab).key(Qt::Key_Backtab, Qt::ShiftModifier).keys("1,");
    };
    refuseAComma();
    // Backspace removes the 1 and ends the refusal, so the 5 is taken and stands alone.
    form.key(Qt::Key_Backspace).keys("5").key(Qt::Key_Tab);
    EXPECT_EQ(form.screen().record().value(Days), Value(5));
    auto* box = form.screen().findChild<QSpinBox*>();
    // Goes through the native window, as a real click does, so that Qt itself decides which part
    // of the box was hit.
    const auto click = [](QWidget* widget, QPoint at) {
        const QPoint place = widget->mapTo(widget->window(), at);
        for (const auto action : {QTest::MousePress, QTest::MouseRelease})
            act([=] { QTest::mouseEvent(action, widget->window()->windowHandle(), Qt::LeftButton, {}, place, 0); });
    };
    // The up arrow steps to 2 and selects it; a click at the line's start puts the caret before the 1.
    for (const auto& [clicked, at, stored] : {std::tuple<QWidget*, QPoint, int>{box, {box->width() - 4, 3}, 5},
                                              {box->findChild<QLineEdit*>(), {1, 5}, 51}}) {
        refuseAComma();
        click(clicked, at);
        form.keys("5").key(Qt::Key_Tab);
        EXPECT_EQ(form.screen().record().value(Days), Value(stored)) << clicked->metaObject()->className();
    }
}

TEST_P(Dialogs, AWholeNumberBoxSaysItTakesNoDecimalsAndKeepsTheFigureBeforeThePointOrAStrayComma)
{
    constexpr auto Count = numberField("count", 9, 0);
    Window form = open(Form{getkey("count", Count), getkey("next", textField("next", 5))});
    // Typed, the figure stays as far as the point, 12,345; pasted, it is refused whole and the box
    // stays empty, which is stored as 0. In 1234,5 the comma is refused and the 5 after it is not
    // joined on, which would have made 12345.
    const std::tuple<std::function<void()>, const char*, const char*, int> cases[] = {
        {[&] { form.keys("12,345.5"); }, "此欄位不可輸入小數", "12,345", 12345},
        {[&] {
             QGuiApplication::clipboard()->setText("12,345.5");
             form.key(Qt::Key_V, Qt::ControlModifier);
         },
         "此欄位不可輸入小數", "", 0},
        {[&] { form.keys("1234,5"); }, "「1234,」不是數字,此欄只能輸入數字", "1234", 1234}};
    for (const auto& [enter, told, shown, stored] : cases) {
        form.fill("count", "");
        QToolTip::hideText();
        enter();
        EXPECT_EQ(shownTip(), told);
        EXPECT_EQ(form.text("count"), shown) << told;
        form.key(Qt::Key_Tab);
        EXPECT_EQ(form.screen().record().value(Count), Value(stored)) << told;
    }
}

TEST_P(Dialogs, ARefusalsTipIsShownAgainWhenTheKeyIsLetGo)
{
    // Some platforms take a tip away with the key that is let go.
    Window form = open(Form{getkey("count", numberField("count", 6, 0)), getkey("day", dateField("day")),
                            spin("days", intField("days"), 0, 999)});
    for (const auto& [field, told] : {std::pair{"count", "「x」不是數字,此欄只能輸入數字"},
                                      {"day", "「x」不是日期,此欄只能輸入日期"},
                                      {"days", "「x」不可輸入,此欄只能是 0 至 999 的整數"}}) {
        form.click(field);
        QWindow* window = QGuiApplication::focusWindow();
        act([=] {
            // The press without its release, so that the tip can be taken away in between, as it
            // is on such a platform.
            QTest::simulateEvent(window, true, Qt::Key_X, {}, "x", false, 0);
            // At once, where hideText() would wait a moment.
            for (QWidget* tip : QApplication::topLevelWidgets()) {
                // Qt shows its tips in a class of its own that it does not publish, so the window
                // is known by the name of its class.
                if (tip->inherits("QTipLabel"))
                    tip->close();
            }
        });
        // The release alone has to bring the tip back; no further key is sent.
        act([=] { QTest::simulateEvent(window, false, Qt::Key_X, {}, "x", false, 0); });
        EXPECT_EQ(shownTip(), told);
    }
}

TEST_P(Dialogs, APasteFromTheEditMenuIsRefusedInWordsAsAPasteByKeyIs)
{
    Window form = open(Form{getkey("count", numberField("count", 6, 0)), getkey("day", dateField("day")),
                            spin("days", intField("days"), 0, 999)});
    QGuiApplication::clipboard()->setText("7x");
    // A window manager may leave the window system's focus on the program's window under the form, which the program
    // passes on to the form: the focus then comes back from the menu by way of that window.
    for (const bool byTheProgramsWindow : {false, true}) {
        for (const auto& [field, holding, told] : {std::tuple{"count", "1", "「7x」不是數字,此欄只能輸入數字"},
                                                   {"day", "20240301", "「7x」不是日期,此欄只能輸入日期"},
                                                   {"days", "3", "「7x」不可輸入,此欄只能是 0 至 999 的整數"}}) {
            form.fill(field, holding);
            // Taken as the field shows it, since a date is filled as bare digits and shown with
            // its separators.
            const QString before = form.text(field);
            // Held, the window manager moves the focus on to the form only once the paste is made.
            std::optional<WindowManagerHeld> held;
            if (byTheProgramsWindow) {
                held.emplace();
                // Without a window system there is no focus to put elsewhere, so this round ends
                // before its first paste and the first round stands alone.
                if (!windowManagerFocuses(&station.mainWindow()))
                    break;
            }
            form.rightClick(field);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << field;
            const QList<QAction*> actions = menu->actions();
            const auto paste = std::ranges::find(actions, QString("貼 上"), &QAction::text);
            ASSERT_NE(paste, actions.end());
            // A hand clicks only once the program knows what the server did for the menu, such as handing it the
            // focus; a click before would be pasted while that focus is still on its way to the menu and back.
            displayCaughtUp();
            act([&] { QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*paste).center()); });
            // The display must be released before the wait below: while it is held, the window
            // manager cannot give the focus to the form, and the wait would not end well.
            held.reset();
            // On a display the window has the focus back from the menu in the server's own time, which took the tip.
            if (QGuiApplication::platformName() == "xcb")
                actUntil([&] { return QGuiApplication::focusWindow() == form.screen().window()->windowHandle(); },
                         "the focus is not back from the edit menu");
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            EXPECT_EQ(shownTip(), told) << field << (byTheProgramsWindow ? ", by way of the program's window" : "");
            // The refused paste leaves the field as it was before the menu was opened.
            EXPECT_EQ(form.text(field), before) << field;
        }
    }
}

TEST_P(Dialogs, AWholeNumberBoxHoldsAsManyDigitsAsItsWidthAndRefusesMore)
{
    constexpr auto Days = intField("days", 3);
    Window form = open(Form{getkey("days", Days), getkey("next", textField("next", 5))});
    // Of 1234 the first three digits fit, so 123 is what the rest of the window sees. A sign takes
    // a place too: the least is -99, and of -100 the last part that fits is -10.
    for (const auto& [typed, fitting, message] : {std::tuple("1234", 123, "「days」最大只能是 999,請重新輸入"),
                                                  {"-100", -10, "「days」最小只能是 -99,請重新輸入"}}) {
        // Until the box is left, the rest of the window sees the last figure that fits.
        form.fill("days", typed);
        EXPECT_EQ(form.screen().record().value(Days), Value(fitting));
        form.key(Qt::Key_Tab);
        station.expectMessage(message).ok();
        // The refused figure stays in the box as typed, so that the user can correct it and need
        // not start again.
        EXPECT_EQ(form.text("days"), typed);
    }
    // The largest figure of three digits is taken and leaves without a message.
    form.fill("days", "999").key(Qt::Key_Tab);
    EXPECT_EQ(form.screen().record().value(Days), Value(999));
}

TEST_P(Dialogs, ADialogIsNeverMinimisedAndKeepsItsSizeUnlessItHasMoreToShow)
{
    station.registry().add("fixed", Prompt{"fixed", getkey("code", textField("code", 7))});
    station.registry().add("growing", Prompt{"growing", Item(new QListWidget)});
    // A list may have more to show than fits, so its dialog can be maximised and resized; a single
    // field has nothing to gain. Equal least and greatest sizes are what makes a window fixed in
    // Qt.
    for (const auto& [name, grows] : {std::pair{"fixed", false}, {"growing", true}}) {
        Window form = station.ask(name);
        const Qt::WindowFlags flags = form.screen().windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_EQ(bool(flags & Qt::WindowMaximizeButtonHint), grows);
        EXPECT_EQ(form.screen().minimumSize() == form.screen().maximumSize(), !grows);
        form.key(Qt::Key_Escape);
    }
}

TEST_P(Dialogs, AFormWiderThanTheDisplayScrollsAndTheFocusBringsEachFieldIntoSight)
{
    // Wider than the display of 1366 pixels, as a form of 1083 is on one of 1024.
    static constexpr const char* names[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
    Items fields;
    // Twelve fields of 20 places each, side by side with no break between them, need more width
    // than the display has.
    for (int index = 1; index <= 12; ++index)
        fields.push_back(getkey(QString("欄位%1").arg(index), textField(names[index - 1], 20)));
    Window form = open(Form(fields));
    Screen& screen = form.screen();
    const QRect display = screen.screen()->availableGeometry();
    // The frame counts as well: a window whose content fits but whose border lies outside the
    // display fails here.
    EXPECT_TRUE(display.contains(screen.frameGeometry()))
        << screen.frameGeometry().width() << "x" << screen.frameGeometry().height();
    auto* scroll = screen.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // Every field, the last one too, comes into sight as the focus reaches it.
    for (int index = 1; index <= 12; ++index) {
        if (index > 1)
            form.key(Qt::Key_Tab);
        // A Tab that skipped a field or went elsewhere would make the measuring below meaningless,
        // so the test ends at that point.
        ASSERT_EQ(form.focused(), QString("欄位%1").arg(index));
        const QWidget* field = QApplication::focusWidget();
        // In the viewport's coordinates a field that is scrolled away, even in part, lies outside
        // the viewport's own rectangle.
        const QRect shown(field->mapTo(scroll->viewport(), QPoint()), field->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(shown)) << index;
    }
    form.key(Qt::Key_Escape);
}

TEST_P(Dialogs, ADialogIsAsWideAsItsTitle)
{
    station.registry().add("titled", Prompt{"發票購買序號參數設定調整視窗", getkey("號", textField("no", 2))});
    Window form = station.ask("titled");
    QFont bold = form.screen().font();
    bold.setBold(true);
    // The title is measured in bold, the widest way it may be drawn, and 64 pixels are left over
    // for what else stands in the title bar.
    EXPECT_GT(form.screen().width(), QFontMetrics(bold).horizontalAdvance(form.screen().windowTitle()) + 64);
    form.key(Qt::Key_Escape);
}

TEST_P(Dialogs, TypingIntoAFullFieldPushesNothingOut)
{
    Window form = open(Form{getkey("line", textField("line", 5)), textget("memo", textField("memo", 5))});
    // 甲乙 takes 4 of the 5 places. Typed in front of it, 丙 needs two and is refused, the a takes
    // the last place, and the b finds none. The characters at the end must stay, though the typing
    // is done ahead of them.
    for (const char* field : {"line", "memo"})
        EXPECT_EQ(form.fill(field, "甲乙").key(Qt::Key_Home).keys("丙ab").text(field), "a甲乙") << field;
}

TEST_P(Dialogs, WhatIsTypedIntoAFieldReachedByKeyReplacesItsValueButAClickPlacesTheCaret)
{
    Window form = open(Form{getkey("名稱", textField("名稱", 10)).initially("王小明"),
                            getkey("簡稱", textField("簡稱", 10)).initially("大同器材")});
    // The line break moves on to the next field as Enter does, and the Tab leaves that one. Both
    // fields are thus reached by key, and the typing takes the place of what they started with.
    form.keys("王大明\n大同\t");
    EXPECT_EQ(form.text("名稱"), "王大明");
    EXPECT_EQ(form.text("簡稱"), "大同");
    // The click ends the replacing: the caret goes to the end, and 二 is added to the name.
    form.click("名稱").key(Qt::Key_End).keys("二");
    EXPECT_EQ(form.text("名稱"), "王大明二");
}

TEST_P(Dialogs, TheWheelChangesNoValue)
{
    Window form = open(Form{combo("kind", intField("kind"), {"a", "b", "c"}).initially(2),
                            spin("count", intField("count"), 0, 9).initially(2)});
    for (const Column field : {intField("kind"), intField("count")}) {
        act([&] {
            // 120 is one notch of a usual wheel, turned away from the user. From 2 both fields
            // have room to follow it, so an unchanged value is not due to an end of the range.
            QWheelEvent turn({5, 5}, {}, {}, {0, 120}, {}, {}, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(form.screen().input(field).editor(), &turn);
        });
        EXPECT_EQ(form.screen().record().value(field), Value(2));
    }
}

TEST_P(Dialogs, ARefusedFieldTurnsBackToItsPage)
{
    int leavings = 0;
    Window form = open(Stack{
        Pages{{"one", fgetkey("業務", rent::salesno).lookup(sales::salesno)}, {"two", getkey("付款", rent::payment)}},
        getkey("日期", rent::datadate).onLeave([&] { ++leavings; })});
    auto* pages = form.screen().findChild<QTabWidget*>();
    form.fill("業務", "wrong");
    // The page is changed from code while the refused field has the focus, so the field is left
    // because its page disappears and not by a key or a click.
    act([=] { pages->setCurrentIndex(1); });
    station.expectMessage("此資料不在檔內").ok();
    // The page turns back, or the user would be told of a field that is no longer in sight.
    EXPECT_EQ(pages->currentIndex(), 0);

    form.fill("業務", "");
    act([=] { pages->setCurrentIndex(1); });
    EXPECT_EQ(form.focused(), "付款");
    // The date stands outside the pages and could be handed the focus when the first page's field
    // disappears. Passing through it would run its onLeave, which the count would show.
    EXPECT_EQ(leavings, 0);
}

TEST_P(Dialogs, TheListBoxAndTheSliderFillTheirFields)
{
    constexpr auto Colour = textField("colour");
    Window form =
        open(Stack{lbox(Colour, {"紅", "綠"}), getslider(intField("level"), 0, 9), getphoto(textField("photo"))});
    act([&] {
        // Rows count from 0, so this is the second entry; the list stores its text 綠, not its
        // number.
        form.screen().findChild<QListWidget*>()->setCurrentRow(1);
        form.screen().findChild<QSlider*>()->setValue(7);
    });
    EXPECT_EQ(form.text("目前刻度"), "7");
    form.press("確定");
    EXPECT_EQ(station.answered()->row[Colour], "綠");
}

TEST_P(Dialogs, APhotoThatCannotBeWrittenOutForEditingIsToldInOurWords)
{
    const QString full = station.context().home.createFolder("full");
    const SmallDisk disk(full, 16);
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a small file system";
    disk.fill();
    station.settings().setValue(setting::tempFolder, full);
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QBuffer png;
    picture.save(&png, "PNG");
    constexpr auto Photo = textField("photo");
    Window form = open(getphoto(Photo));
    // The record holds a photo as text: the bytes of the picture file in base64.
    act([&] { form.screen().record().setValue(Photo, QString::fromLatin1(png.data().toBase64())); });
    form.press("修改");
    Message told = station.expectMessage("磁碟空間不足");
    EXPECT_THAT(told.text().toStdString(), testing::HasSubstr(full.toStdString()));
    told.ok();
    // Besides the file that filled the disk nothing may be left, not even a picture begun and
    // broken off.
    EXPECT_EQ(QDir(full).entryList(QDir::Files), QStringList("filler")) << "nothing was handed to a drawing program";
}

TEST_P(Dialogs, AnItemTileIsLentAndTakenBack)
{
    db.save(Row(ctm::table, {{ctm::ctmno, "C1"}, {ctm::ctmname, "大同"}}));
    station.registry().add("borrowadd",
                           Prompt{"借出", Form{getkey("會員", ItemTile::Customer), getkey("單號", ItemTile::Document),
                                               getkey("止日", ItemTile::ValidUntil)}});
    station.registry().add("retboradd", Prompt{"歸還", slabel("歸還")});
    // Set when the form builds its screen within open(), hence after touch could first be written
    // down; touch therefore takes the pointer by reference and may be called only once the form is
    // open.
    ItemTile* tile = nullptr;
    open(Item([&](Screen& screen) { return tile = new ItemTile(screen, {.goodno = "A", .isFree = true}); }));
    const auto touch = [&] { act([&] { QTest::mouseClick(tile, Qt::LeftButton); }); };

    touch();
    station.window("borrowadd").type("會員", "C1").press("確定");
    EXPECT_TRUE(tile->findChild<QLabel*>()->text().contains("C1/大同"));
    touch();
    // A touch on a free tile opens the lending, one on a lent tile the return. Cancelling the
    // return leaves the tile lent, so the next touch opens the return again.
    station.window("retboradd").press("取消");
    EXPECT_FALSE(tile->state().isFree);
    touch();
    station.window("retboradd").press("確定");
    EXPECT_TRUE(tile->state().isFree && tile->state().ctmno.isEmpty());

    // With the customers' table renamed, lending fails after its dialog was confirmed, and the
    // tile must not count as lent. The table gets its name back for whatever uses the database
    // next.
    db.execute("ALTER TABLE ctm RENAME TO away");
    touch();
    station.window("borrowadd").type("會員", "C1").press("確定");
    station.expectMessage("無法建立通道,請重新進入系統").ok();
    EXPECT_TRUE(tile->state().isFree);
    db.execute("ALTER TABLE away RENAME TO ctm");
}

TEST_P(Dialogs, ATickBoxOrAnOptionReachedByEnterShowsItsFocus)
{
    Window form = open(Form{getkey("名稱", sales::salesname), br, chkbox("停用", sales::stopmark), br,
                            opkey("類別", rent::taxmark, {"三聯", "二聯"})});
    for (const char* reached : {"停用", "類別"}) {
        form.keys("\n");
        EXPECT_EQ(form.focused(), reached);
        // initFrom takes this state from the window, where Qt notes that the focus was moved by
        // the keyboard. A move by Enter is the program's own, so without that note the focus would
        // be there and yet not be drawn.
        QStyleOption drawn;
        drawn.initFrom(QApplication::focusWidget());
        EXPECT_TRUE(drawn.state & QStyle::State_KeyboardFocusChange) << reached << ": the style draws no focus mark";
    }
}

TEST_P(Dialogs, ALongMessageScrollsBetweenItsQuestionAndItsButtons)
{
    const Messages messages(station.context(), &station.mainWindow());
    QStringList lines;
    for (int line = 1; line <= 60; ++line)
        lines << QString("row %1 missing from index ctmn").arg(line);
    std::optional<Answer> answer;
    // The call inside act does not end until the box is answered, yet act returns to the test with
    // the box still open. The answer is therefore empty for now and is set when the message is
    // answered below, so it has to outlive the box.
    act([&] { answer = messages.msgbox(MessageKind::YesNo, "資料檔已損壞\n現在開啟嗎?", lines.join(u'\n')); });

    QWidget* box = QApplication::activeModalWidget();
    ASSERT_TRUE(box);
    // On a display the window manager frames and places the box in its own time: once it has taken the box into its
    // frame and before it has moved the frame to the box's place, the program hears of the box at the display's corner
    // with the frame above the top.
    ASSERT_TRUE(windowManagerCaughtUp(DisplayPatience)) << "the window manager did not answer in time";
    saveShot(box->grab().toImage(), "long_message");
    const QRect screen = box->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(box->frameGeometry())) << box->frameGeometry().height() << " pixels tall";
    const auto shown = [&](const QWidget* widget) {
        return widget->isVisible() && screen.contains(QRect(widget->mapToGlobal(QPoint()), widget->size()));
    };
    for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
        EXPECT_TRUE(shown(button)) << button->text().toStdString();
    // The name that Qt gives the label with the message's main text.
    const auto* question = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_TRUE(question);
    EXPECT_TRUE(shown(question) && question->text().endsWith("現在開啟嗎?"));
    const auto* scroll = box->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    // A maximum above 0 means that the rows are taller than the view, so that there is something
    // to scroll.
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    station.expectMessage("row 60 missing").answer(Answer::Yes);
    EXPECT_EQ(answer, Answer::Yes);

    // A short one stays as it was.
    act([&] { answer = messages.msgbox(MessageKind::YesNo, "現在開啟嗎?", lines.front()); });
    // One row needs no scrolling, so the box has no scroll area, and the row follows the question
    // after an empty line.
    EXPECT_FALSE(QApplication::activeModalWidget()->findChild<QScrollArea*>());
    EXPECT_EQ(station.message(), "現在開啟嗎?\n\n" + lines.front());
    station.expectMessage("現在開啟嗎?").answer(Answer::No);
}

TEST_P(Dialogs, AnOutageIsToldOnceAndAnsweredByEnter)
{
    const Messages messages(station.context(), &station.mainWindow());
    // The action throws within guarded, which turns the error into a message to the user.
    const auto failingAction = [&] {
        act([&] {
            messages.guarded(
                [] { throw StoreError(StoreError::Kind::Disconnected, "與資料庫伺服器的連線中斷\n未連上伺服器"); });
        });
    };
    // Counts the boxes on show; one that has been closed may still exist for a while and is left
    // out.
    const auto boxes = [] {
        return std::ranges::count_if(QApplication::topLevelWidgets(), [](QWidget* widget) {
            return qobject_cast<QMessageBox*>(widget) && widget->isVisible();
        });
    };
    failingAction();
    failingAction();
    EXPECT_EQ(boxes(), 1) << "a timer or a second key press adds no message while the first waits";
    EXPECT_FALSE(QApplication::activeModalWidget()->windowFlags()
                 & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(station.message(), "與資料庫伺服器的連線中斷\n未連上伺服器");
    // The key goes to the box itself, as Enter does on a keyboard, to press its default button.
    act([] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); });
    EXPECT_EQ(boxes(), 0);
    // With the first message answered, the next failure is told again: messages are held back only
    // while one is waiting.
    failingAction();
    station.expectMessage("未連上伺服器").ok();
}

TEST_P(Dialogs, HelpShowsItsTopicAndClosesOnEscape)
{
    Window help = station.ask("help", {.arguments = {"CH04"}}).shot("help");
    EXPECT_GT(help.screen().findChild<QTextBrowser*>()->toPlainText().indexOf("常用按鍵"), 0);
    EXPECT_FALSE(help.key(Qt::Key_Escape).isOpen());
}

TEST_P(Dialogs, NeitherTheShownZeroNorAnAccessKeyGetsIntoWhatIsTyped)
{
    Window form = open(Form{getkey("金額", rent::amount), getkey("備註", rent::payment)});
    // Home puts the caret before the shown zero and takes the selection away, so nothing is
    // replaced by the typing. The zero must still not join the digits, which would give 50400.
    form.key(Qt::Key_Home).keys("5040\n");
    act([] {
        // Some presses of an access key carry their letter as text. Enter has moved the focus to
        // 備註, so the q would land there if the field took it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::AltModifier, "q");
        QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
    });
    // Both texts in one comparison: the amount reads 5040.0000, and 備註 adds nothing to it.
    EXPECT_EQ(form.text("金額") + form.text("備註"), "5040.0000");
}

TEST_P(Dialogs, AShiftBeforeTheFirstDigitStillStartsANewNumber)
{
    Window form = open(Form{getkey("金額", rent::amount).initially(1), getkey("備註", rent::payment)});
    // Shift sends a key press of its own. Were it taken for the start of editing, the 2 would be
    // added to the 1 instead of replacing it.
    form.key(Qt::Key_Shift).keys("2\n");
    EXPECT_EQ(form.text("金額"), "2.0000");
}

TEST_P(Dialogs, MailIsNotReportedAsSentWhenItWasNot)
{
    // The attachment does not exist, so the mail cannot be put together, and the message has to
    // name the file.
    open(msmail([] { return Mail{.to = "a@example.com", .attachment = "/no/such/file"}; })).press("傳郵件");
    station.expectMessage("/no/such/file").ok();
    // No second message may follow the failure, such as one that reports the mail as sent.
    EXPECT_EQ(station.message(), "");
}

} // namespace kevra
