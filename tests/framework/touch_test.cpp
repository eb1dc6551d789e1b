/*
 * Works the touch windows through a station: a test asks for a window by its name, presses keys in
 * it and reads the answer it leaves on closing. The Touch tests run on both engines and add staff
 * rows to the database where a login needs them. The fitted-text and calendar-cell tests call the
 * layout functions directly, with boxes measured from the font itself, so they open no window.
 */
#include "driver/station.h"
#include "framework/touch/date_picker.h"
#include "framework/touch/fitted_text.h"
#include "framework/touch/program_button.h"
#include "framework/touch/staff_keypad.h"
#include "platform/secrets.h"

#include <QListWidget>

namespace kevra {

class Touch : public StationTest {
protected:
    // A null date stands for no date given: confirmed untouched it answers today, and cancelled it
    // answers an empty key, where a given date would come back as it was.
    Window calendar(QDate given) { return station.ask("calendar", {.arguments = {given}}); }
    QDate answeredDate() const { return Value(station.answered().value().key).date(); }

    void addUser(const QString& id, const QString& password, const QString& salesno)
    {
        // The id typed at a keypad and the staff number answered for it are separate columns, so
        // "CASHIER0001" can answer "E01".
        db.save(Row(usermark::table,
                    {{usermark::logno, id}, {usermark::logid, hashPassword(password)}, {usermark::salesno, salesno}}));
    }
};
ON_BOTH_ENGINES(Touch);

/// A window of three program buttons, as an installation would place them.
class ProgramButtons : public Screen {
public:
    explicit ProgramButtons(const Opening& opening) : Screen(opening, Keyboard::Touch)
    {
        setTitle("程式按鈕");
        setBody(Strip{Item(new ProgramButton(*this, "udfbtn1", "甲")),
                      Item(new ProgramButton(*this, " udfBtn2 ", "乙")), Item(new ProgramButton(*this, "udfbtn3"))});
    }
};

TEST_P(Touch, AProgramButtonRunsTheProgramNamedAfterIt)
{
    // A failed assertion in here ends the lambda, not the test. The file closes as the lambda
    // returns, so its text is written out before a button looks for it.
    const auto write = [&](const QString& name, const QByteArray& source) {
        QFile file(station.context().home.program(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source);
    };
    write("udfbtn1_click", "ooKey.caption = '一號';");
    write("udfbtn2_click", "ooKey.caption = '二號'; noSuchFunction();");
    station.registry().add<ProgramButtons>("udfbtns");
    Window buttons = station.ask("udfbtns");
    buttons.press("甲");
    EXPECT_EQ(buttons.screen().windowTitle(), "一號");
    buttons.press("乙"); // its name counts, trimmed, in whatever case
    // A fault inside the program is told in the words used for a file that is not there; the name
    // in them has lost its blanks but kept its capital.
    station.expectMessage("程式檔udfBtn2_click未建立,請先建立!").ok();
    EXPECT_EQ(buttons.screen().windowTitle(), "二號"); // done before the fault
    buttons.press("Command1");
    station.expectMessage("程式檔udfbtn3_click未建立,請先建立!").ok();
}

TEST(FittedText, KeepsToTheLinesItsBoxHoldsAndMarksWhatIsLeftOut)
{
    QFont font("Noto Sans CJK TC");
    font.setPixelSize(14);
    const QFontMetricsF metrics(font);
    // One full-width character and one line spacing are the units of the boxes below, so a width
    // of 4.5 holds four characters and not a fifth.
    const qreal character = metrics.horizontalAdvance(u'機');
    const qreal line = metrics.lineSpacing();
    struct Case {
        QString text;
        qreal characters, lines;
        QStringList expected;
    };
    // Seven characters at 4.5 a line break as four and three. A height of 0.5 lines still shows
    // one line. Where text is left out, the last line ends in an ellipsis that takes room from it,
    // so "剪刀式高" becomes "剪刀式…"; a dropped third line marks the second although that one had room
    // to spare.
    const Case cases[] = {
        {"發電機", 5, 2, {"發電機"}},
        {"靜音柴油發電機", 4.5, 2, {"靜音柴油", "發電機"}},
        {"剪刀式高空作業車", 4.5, 1.5, {"剪刀式…"}},
        {"剪刀式高空作業車", 4.5, 0.5, {"剪刀式…"}},
        {"三號桌\n四人\n用餐中", 4.5, 2, {"三號桌", "四人…"}},
        {"三號桌\n四人", 4.5, 3, {"三號桌", "四人"}},
    };
    for (const Case& test : cases) {
        const QStringList lines = fittedLines(font, test.text, test.characters * character, test.lines * line);
        EXPECT_EQ(lines, test.expected) << test.text.toStdString();
        for (const QString& each : lines)
            EXPECT_LE(metrics.horizontalAdvance(each), test.characters * character) << each.toStdString();
    }
}

TEST(FittedText, AFittingFontIsTheLargestThatHoldsTheWholeText)
{
    QFont font = QApplication::font();
    font.setPointSizeF(12);
    const QFontMetricsF metrics(font);
    const qreal width = 4.5 * metrics.horizontalAdvance(u'機'), height = 2 * metrics.lineSpacing();
    struct Case {
        QString text;
        qreal least;
        bool smaller, whole;
    };
    // The second figure is the share of 12 points that the font may shrink to: 0.5 allows 6
    // points, while 1 allows no change, so the same model code is cut. At 0.9 the twenty
    // characters of the last case need about four lines of five, and the box holds two.
    const Case cases[] = {
        {"靜音柴油發電機", 0.5, false, true},      // fits as it is
        {"電動鑽孔機 GS-123-HX", 0.5, true, true}, // the model code wraps whole in a smaller font
        {"電動鑽孔機 GS-123-HX", 1, false, false},
        {"剪刀式高空作業車自走式履帶型加長臂工作台", 0.9, true, false}, // at the smallest, cut
    };
    for (const Case& test : cases) {
        const QFont fitting = fittingFont(font, test.text, width, height, test.least);
        EXPECT_EQ(fitting.pointSizeF() < 12, test.smaller) << test.text.toStdString();
        EXPECT_GE(fitting.pointSizeF(), 12 * test.least) << test.text.toStdString();
        // Wrapping drops the blank at the break, so the joined lines are compared with the text
        // without its blanks.
        const QString shown = fittedLines(fitting, test.text, width, height).join(QString());
        EXPECT_EQ(shown == QString(test.text).remove(' '), test.whole) << shown.toStdString();
    }
}

TEST(DatePickerCells, StartOnTheWeekdayOfTheFirst)
{
    // Cells count from 1 with Sunday first. Saturday the 1st is cell 7 and each later day adds
    // one, so the 15th is 7 + 14 = 21 and the 31st is 7 + 30 = 37.
    EXPECT_EQ(DatePicker::cellOf({2025, 3, 1}), 7); // a Saturday
    EXPECT_EQ(DatePicker::cellOf({2025, 3, 15}), 21);
    EXPECT_EQ(DatePicker::cellOf({2025, 3, 31}), 37); // the furthest a month reaches
    EXPECT_EQ(DatePicker::cellOf({2026, 2, 1}), 1);
    EXPECT_EQ(DatePicker::cellOf({2026, 2, 28}), 28);
}

TEST_P(Touch, TheDatePickerChoosesByTouchAndStepsMonthsWithoutLosingTheChoice)
{
    station.settings().set(pos::dateForm, "0");
    Window picker = calendar({2025, 3, 15});
    EXPECT_EQ(picker.text("年度"), "114");
    EXPECT_EQ(picker.text("月份"), "3");
    // 1 March 2025 sits in cell 7, so cell 6 holds no day, and pressing day7 below chooses the
    // 1st.
    EXPECT_FALSE(picker.isEnabled("day6"));
    picker.press("day7").shot("calendar").press("下月").press("下月");
    EXPECT_EQ(picker.text("月份"), "5");
    picker.press("上一年");
    EXPECT_EQ(picker.text("年度"), "113");
    picker.press("下一年").press("上月").press("上月").press("確定");
    EXPECT_EQ(answeredDate(), QDate(2025, 3, 1));

    // January 2026 begins on a Thursday, cell 5, so day5 chooses 1 January before the cancel
    // throws that away.
    calendar({2025, 12, 24}).press("下月").press("day5").press("取消");
    EXPECT_EQ(answeredDate(), QDate(2025, 12, 24));
    calendar({}).press("確定");
    EXPECT_EQ(answeredDate(), station.context().today());
    calendar({}).press("取消");
    EXPECT_EQ(station.answered().value().key, "");
}

TEST_P(Touch, TheDatePickerIsUsedByKeyboardAloneAndJumpsYearsThroughItsList)
{
    station.settings().set(pos::dateForm, "0");
    Window picker = calendar({2025, 1, 31});
    // One day right of 31 January is 1 February, and one week down is the 8th. Paging back
    // afterwards changes the month shown, not this choice.
    picker.key(Qt::Key_Right).key(Qt::Key_Down);
    EXPECT_EQ(picker.text("月份"), "2");
    picker.key(Qt::Key_PageUp).key(Qt::Key_PageUp);
    EXPECT_EQ(picker.text("年度"), "113");
    EXPECT_EQ(picker.text("月份"), "12");

    picker.press("年份選擇");
    station.window("lookyear").shot("lookyear").press("最後").press("確定");
    // The list ends a hundred years after the real clock's year, and the picker shows it less
    // 1911.
    EXPECT_EQ(picker.text("年度"), QString::number(QDate::currentDate().year() + 100 - 1911));
    picker.press("年份選擇");
    Window years = station.window("lookyear");
    years.key(Qt::Key_Escape);
    picker.key(Qt::Key_Return);
    EXPECT_EQ(answeredDate(), QDate(2025, 2, 8));
}

TEST_P(Touch, TheYearListOpensWithTheShownYearCurrentAndInView)
{
    const auto yearInView = [](Window years) {
        const auto* list = years.screen().findChild<QListWidget*>();
        const QListWidgetItem* year = list->currentItem();
        // The whole row has to lie inside the viewport, so a year half scrolled out counts as
        // unseen.
        const bool isSeen = year && list->viewport()->rect().contains(list->visualItemRect(year));
        return isSeen ? year->text() : QString();
    };
    Window picker = calendar({2031, 7, 4});
    picker.press("年份選擇");
    EXPECT_EQ(yearInView(station.window("lookyear")), "2031");
    station.window("lookyear").press("取消");
    picker.press("取消");
    // On its own it has the year that a picker opens on.
    EXPECT_EQ(yearInView(station.ask("lookyear")), QString::number(station.context().today().year()));
}

TEST_P(Touch, AYearListOutsideItsYearsHasNoChoice)
{
    // Confirming with a year off the list leaves no answer at all, which is not the same as an
    // answer with an empty key.
    station.ask("lookyear", {.arguments = {1800}}).press("確定");
    EXPECT_FALSE(station.answered().has_value());
    station.ask("lookyear", {.arguments = {2030}}).key(Qt::Key_Return);
    EXPECT_EQ(station.answered().value().key, "2030");
}

TEST_P(Touch, TheKeypadStepsItsLetterOnlyOverCapitals)
{
    Window keypad = station.ask("chklogin2");
    struct Case {
        QString typed;
        QString key;
        QString expected;
    };
    // The letter steps when the trimmed text is one capital. Z and A stop at their ends, and a
    // digit, a small letter or two characters stay as typed.
    for (const Case& c : {Case{"", "A+", ""}, Case{"Z", "A+", "Z"}, Case{"9", "A+", "9"}, Case{"a", "A+", "a"},
                          Case{"A", "A-", "A"}, Case{"  B", "A-", "A"}, Case{"X1", "A-", "X1"}}) {
        keypad.fill("人員帳號", c.typed).press(c.key);
        EXPECT_EQ(keypad.text("人員帳號"), c.expected) << c.typed.toStdString() << " " << c.key.toStdString();
    }
    keypad.press("清除").press("A").press("A+").press("A+");
    EXPECT_EQ(keypad.text("人員帳號"), "C");
    // The letter key takes on the stepped letter, so the next press types a second C.
    EXPECT_TRUE(keypad.offers("C"));
    keypad.press("C").press("7").press("←").press("@").press("－").press(".");
    EXPECT_EQ(keypad.text("人員帳號"), "CC@-.");
    keypad.press("取消");
    EXPECT_EQ(station.answered().value().key, QString(10, u' '));
}

TEST_P(Touch, TheKeypadProvesStaffByTheirFirstTenCharactersAndPassword)
{
    addUser("CASHIER0001", "1234", "E01");
    addUser("CASHIER0002", "5678", "E02");
    Window keypad = station.ask("chklogin2");
    // "CASHIER000" is ten characters, as much as both ids share. The digit keys type into the
    // field clicked last, and the extra 5 is taken back after the refusal.
    keypad.click("人員帳號").keys("CASHIER000").click("人員密碼").press("1").press("2").press("3").press("4");
    EXPECT_EQ(keypad.focused(), "人員密碼");
    keypad.press("5").press("確定");
    station.expectMessage("無法通過驗證").ok();
    EXPECT_TRUE(keypad.isOpen());
    keypad.press("←").shot("chklogin2").press("確定");
    EXPECT_EQ(station.answered().value().key, "E01       ");

    // The second user agrees in the first ten characters too; only the password tells them apart.
    station.ask("chklogin2").type("人員帳號", "CASHIER0009").fill("人員密碼", "5678").key(Qt::Key_Return);
    EXPECT_EQ(station.answered().value().key, "E02       ");

    // Here no password is asked, and the answer is the id itself padded to twenty.
    station.ask("chklogin3").fill("人員帳號", "CASHIER0001").key(Qt::Key_Return);
    EXPECT_EQ(station.answered().value().key, "CASHIER0001" + QString(9, u' '));
}

TEST_P(Touch, TheShiftKeypadAnswersTheShiftAsTyped)
{
    addUser("AMY", "1", "E07");
    Window keypad = station.ask("class2");
    keypad.type("人員帳號", "AMY").type("人員密碼", "1").click("班別").press("1").press("A").press("確定");
    const Choice& answer = station.answered().value();
    EXPECT_EQ(answer.key, "E07       ");
    // The key carries the staff number padded to ten, while the shift travels beside it in the
    // row.
    EXPECT_EQ(answer.row.value(StaffKeypad::Shift).text(), "1A");
    station.ask("class2").key(Qt::Key_Escape);
    EXPECT_EQ(station.answered().value().key, QString(10, u' '));
    EXPECT_TRUE(isBlank(station.answered().value().row.value(StaffKeypad::Shift).text()));
}

} // namespace kevra
