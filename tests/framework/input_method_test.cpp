/*
 * Sends input method events to the focused editor of one dialog and checks what reaches the screen
 * and the record behind it. Fields that only show a value must ignore every way of typing, while
 * fields that take text must store the words chosen and never those still being composed. The
 * helpers deliver to whatever holds the focus, so a test puts the focus on a field first, then
 * sends, then compares the editor's text with the record.
 */
#include "driver/station.h"
#include "framework/screens.h"

#include <QtWidgets>

namespace kevra {

namespace {

// Declared once, as the form, the record and the expectations have to name the same columns.
constexpr auto Note = textField("note", 60);
constexpr auto Count = numberField("count", 6, 0);
constexpr auto Days = intField("days", 2);

/// Sends what the platform's input context sends to the focused widget: the words being composed, or those chosen.
void sendToFocus(QInputMethodEvent&& event)
{
    // sendEvent delivers before it returns, so the event may live on the caller's stack.
    act([&] { QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event); });
}

void preedit(const QString& composing)
{
    sendToFocus(QInputMethodEvent(composing, {}));
}

// The event's preedit text is empty, so a commit also ends whatever was being composed.
void commit(const QString& chosen)
{
    QInputMethodEvent event;
    event.setCommitString(chosen);
    sendToFocus(std::move(event));
}

// Keeps the order of a real input method. With an empty `composing` the words arrive without a
// composition before them.
void compose(const QString& composing, const QString& chosen)
{
    preedit(composing);
    commit(chosen);
}

// The editor must be a line edit, a spin box or a plain text edit; the last is assumed once the
// other two are ruled out.
QString editorText(const QWidget* editor)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text();
    if (const auto* spin = qobject_cast<const QSpinBox*>(editor))
        return spin->text();
    return qobject_cast<const QPlainTextEdit*>(editor)->toPlainText();
}

} // namespace

class InputMethodFields : public StationTest {
protected:
    // Saved before a form opens, so that the form finds a name for the number S1.
    InputMethodFields() { db.save(Row(sales::table, {{sales::salesno, "S1"}, {sales::salesname, "王小明"}})); }

    /// A dialog, so in edit mode, over a record that holds a little of everything.
    Window open()
    {
        station.registry().add(
            "form",
            Prompt{"form", Form{getkey("業務", rent::salesno),
                                shown("業務名稱", sales::salesname).by(sales::salesno, rent::salesno), br,
                                shown("單號", rent::tradeno), shown("日期", rent::datadate),
                                shown("金額", rent::amount), br, getkey("數量", Count),
                                getkey("名稱", textField("name", 20)), br, textget("說明", textField("memo", 60)),
                                textget("備註", Note).readOnly(), br, spin("天數", Days, 0, 99).readOnly()}});
        Window form = station.ask("form");
        // The record is filled first and refresh() comes last, to bring the values into the
        // editors.
        act([&] {
            form.screen().record().set(rent::salesno, "S1");
            form.screen().record().set(rent::tradeno, "D00001");
            form.screen().record().set(rent::datadate, QDate(2024, 3, 1));
            form.screen().record().set(rent::amount, 1200_d);
            form.screen().record().set(Note, "週一送貨");
            form.screen().record().set(Days, 7);
            form.screen().refresh();
        });
        return form;
    }
    // The form is activated first because Qt gives the keyboard focus to a widget of the active
    // window. The check names the field here, before any events could go to another widget.
    QWidget* focusOn(Window& form, const Column& field)
    {
        QWidget* editor = form.screen().input(field).editor();
        form.activate();
        act([editor] { editor->setFocus(); });
        EXPECT_EQ(QApplication::focusWidget(), editor) << field.name;
        return editor;
    }
};
ON_BOTH_ENGINES(InputMethodFields);

TEST_P(InputMethodFields, AFieldThatOnlyShowsTakesNoWordsDropOrKeyAndSaysNothing)
{
    Window form = open();
    // The text expected is the editor's own format: the amount 1200 reads 1200.0000 and the date
    // has dots.
    for (const auto& [field, shown] : std::initializer_list<std::pair<Column, QString>>{{sales::salesname, "王小明"},
                                                                                        {rent::tradeno, "D00001"},
                                                                                        {rent::datadate, "2024.03.01"},
                                                                                        {rent::amount, "1200.0000"},
                                                                                        {Note, "週一送貨"},
                                                                                        {Days, "7"}}) {
        QWidget* editor = focusOn(form, field);
        compose("ㄖ", "R0");
        compose("", "另");
        // In an editable field Backspace would take the last character, and Up would step the spin
        // box on from 7.
        form.drop("R00001").key(Qt::Key_End).key(Qt::Key_Backspace).key(Qt::Key_Up);
        EXPECT_EQ(editorText(editor), shown) << field.name;
        // The date line said its text was no date once it was left.
        form.key(Qt::Key_Tab);
        EXPECT_EQ(station.message(), "") << field.name;
    }
    // An unchanged editor does not prove an unchanged record, so the stored values are checked as
    // well.
    const Row& record = form.screen().record();
    EXPECT_EQ(record[rent::tradeno], "D00001");
    EXPECT_EQ(record[rent::datadate], QDate(2024, 3, 1));
    EXPECT_EQ(record[rent::amount], 1200_d);
    EXPECT_EQ(record[Note], "週一送貨");
    EXPECT_EQ(record[Days], 7);
    // The name is looked up for display, and showing it must not add it to the record.
    EXPECT_FALSE(record.has(sales::salesname));
}

TEST_P(InputMethodFields, AFieldThatTakesTextTakesEachCommitOnceAndNoPreedit)
{
    Window form = open();
    for (const auto& [field, composing, chosen, shown, stored] :
         std::initializer_list<std::tuple<Column, QString, QString, QString, Value>>{
             {textField("name", 20), "ㄨㄤˊ", "王", "王", Value("王")},
             {textField("memo", 60), "ㄅㄟˋ", "備註", "備註", Value("備註")},
             // Full-width digits, as a Chinese input method types them.
             {Count, "", "１２", "12", Value(12)}}) {
        QWidget* editor = focusOn(form, field);
        // Compared with the value before, so the check holds whatever the field starts with.
        const Value before = form.screen().record().value(field);
        preedit(composing);
        EXPECT_EQ(form.screen().record().value(field), before) << field.name;
        commit(chosen);
        EXPECT_EQ(editorText(editor), shown) << field.name;
        EXPECT_EQ(form.screen().record().value(field), stored) << field.name;
    }
    // Through the driver, which composes each character before it commits it.
    form.click("名稱").key(Qt::Key_End).keys("小明");
    // End puts the cursor behind the 王 left by the loop, so 小明 makes 王小明; a commit taken twice
    // would double a character.
    EXPECT_EQ(form.text("名稱"), "王小明");
    EXPECT_EQ(form.screen().record().value(textField("name", 20)), Value("王小明"));
}

} // namespace kevra
