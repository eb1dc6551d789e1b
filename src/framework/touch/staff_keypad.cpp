/*
 * Lets staff identify themselves by user id, with a password and a shift where the variant asks
 * for them, and looks the user up in the database. m_target is the field the pad writes to:
 * entering a field sets it, and a refresh takes the caption above the form from it. Digit keys
 * reach that field's editor as key events, while letter and symbol keys rewrite its value in the
 * record. A confirmed or abandoned entry ends in answer(); a failed check throws before that.
 */
#include "framework/touch/staff_keypad.h"

#include "base/text.h"
#include "framework/controls/input.h"
#include "framework/touch/touch_key.h"
#include "schema/tables.h"
#include "shell/login.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

namespace kevra {

namespace {

QString fieldCaption(const Column& field)
{
    if (field.is(StaffKeypad::Password))
        return "人員密碼";
    return field.is(StaffKeypad::Shift) ? "班別" : "人員帳號";
}

} // namespace

// Entries are made in the order id, password, shift, so entries.back() is the last field of
// whichever variant is open, and that one gets the confirming Return.
StaffKeypad::StaffKeypad(const Opening& opening, Variant variant) : Screen(opening), m_variant(variant)
{
    setTitle("人員刷卡確認視窗");
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    m_caption = new QLabel(fieldCaption(UserId));
    QFont larger = TouchKey::scaled(m_caption->font(), 1.5);
    larger.setBold(true);
    m_caption->setFont(larger);

    // The handler keeps its own copy of the field, since it runs long after the reference passed
    // to aimAt has gone.
    const auto aimAt = [this](const Column& field) { return [this, field] { m_target = field; }; };
    std::vector<Entry> entries{getkey("人員帳號", UserId).keepCase().width(IdWidth * 2).onEnter(aimAt(UserId))};
    // Here the id alone is the proof, so it is masked as a password would be.
    if (variant == Variant::IdOnly)
        entries.back().password();
    else
        entries.push_back(getkey("人員密碼", Password).password().width(PasswordWidth).onEnter(aimAt(Password)));
    if (variant == Variant::WithShift)
        entries.push_back(getkey("班別", Shift).keepCase().width(IdWidth).onEnter(aimAt(Shift)));
    // Enter goes on to the next field, as in every window, and confirms from the last one; so what is typed after it
    // never lands in a message about a half-filled keypad.
    entries.back().onKey(Qt::Key_Return, [this] { confirm(); });
    Items fields;
    for (Entry& entry : entries) {
        if (!fields.empty())
            fields.push_back(br);
        fields.push_back(std::move(entry));
    }
    onRefresh([this] { m_caption->setText(fieldCaption(m_target)); });

    setBody(Stack{m_caption, Form(fields), Item(keys())});
    new QShortcut(Qt::Key_Escape, this, [this] { giveUp(); });
}

QWidget* StaffKeypad::keys()
{
    auto* pad = new QWidget;
    auto* grid = new QGridLayout(pad);
    grid->setSpacing(6);
    grid->setContentsMargins(0, 8, 0, 0);
    // typing works at the cursor and replaces a selection, as a keyboard does; appending ignores
    // the cursor and adds to the end of the trimmed value.
    const auto typing = [this](Qt::Key key, const QString& text) { return [=, this] { press(key, text); }; };
    const auto appending = [this](QChar character) { return [=, this] { append(character); }; };
    // Reads m_letter when touched, so stepLetter() only has to change the member and the key's
    // label.
    m_letterKey = new TouchKey(m_letter, [this] { append(m_letter); });

    std::vector<std::vector<TouchKey*>> rows{
        {new TouchKey("7", typing(Qt::Key_7, "7")), new TouchKey("8", typing(Qt::Key_8, "8")),
         new TouchKey("9", typing(Qt::Key_9, "9")), m_letterKey, new TouchKey("A+", [this] { stepLetter(1); }),
         new TouchKey("A-", [this] { stepLetter(-1); })},
        {new TouchKey("4", typing(Qt::Key_4, "4")), new TouchKey("5", typing(Qt::Key_5, "5")),
         new TouchKey("6", typing(Qt::Key_6, "6")), new TouchKey("@", appending(u'@')),
         new TouchKey(":", appending(u':')), new TouchKey("/", appending(u'/'))},
        {new TouchKey("1", typing(Qt::Key_1, "1")), new TouchKey("2", typing(Qt::Key_2, "2")),
         new TouchKey("3", typing(Qt::Key_3, "3")), new TouchKey(".", typing(Qt::Key_Period, ".")),
         new TouchKey("－", typing(Qt::Key_Minus, "-")), new TouchKey("←", typing(Qt::Key_Backspace, {}))},
        {new TouchKey("0", typing(Qt::Key_0, "0")), new TouchKey("清除", [this] { setTarget({}); }),
         new TouchKey("片語", [this] { target()->end(false); })},
    };
    // Makes six keys with confirm and cancel, as many as the rows above have.
    if (m_variant == Variant::WithShift)
        rows.back().push_back(new TouchKey("班別", [this] { pickShift(); }));
    for (const auto& [caption, icon, action] : {std::tuple{"確定", "dialog-ok-apply", &StaffKeypad::confirm},
                                                std::tuple{"取消", "dialog-cancel", &StaffKeypad::giveUp}}) {
        auto* key = new TouchKey(caption, [this, action] { (this->*action)(); });
        key->setIcon(QIcon::fromTheme(icon));
        key->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        rows.back().push_back(key);
    }

    for (int row = 0; row < int(rows.size()); ++row) {
        for (int column = 0; column < int(rows[row].size()); ++column)
            grid->addWidget(rows[row][column], row, column);
    }
    evenKeys(*grid);
    return pad;
}

void StaffKeypad::takeFocus()
{
    focusOn(UserId);
}

// Also moves the focus to the field, which stepLetter() relies on when it changes nothing. The
// field's editor must be a QLineEdit, as the cast is used unchecked.
QLineEdit* StaffKeypad::target() const
{
    auto* editor = qobject_cast<QLineEdit*>(input(m_target).editor());
    editor->setFocus();
    return editor;
}

// sendEvent() delivers at once and does not take ownership, so both events can live on the stack.
void StaffKeypad::press(Qt::Key key, const QString& text)
{
    QLineEdit* editor = target();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &down);
    QApplication::sendEvent(editor, &up);
}

// Replaces the whole value; empty text clears the field. The refresh brings the record's value to
// the window first, and only then is the cursor put at the end.
void StaffKeypad::setTarget(const QString& text)
{
    QLineEdit* editor = target();
    record().setValue(m_target, text);
    refresh();
    editor->end(false);
}

void StaffKeypad::append(QChar character)
{
    setTarget(record().value(m_target).text().trimmed() + character);
}

// Steps the last character within A to Z without wrapping: "12C" and 1 give "12D", and the letter
// key then shows D. An empty field, another last character or a step past either end only gives
// the field the focus.
void StaffKeypad::stepLetter(int step)
{
    const QString text = record().value(m_target).text().trimmed();
    const QChar last = text.isEmpty() ? QChar() : text.back();
    // As a number first: below A there is no character to step to.
    const int next = last.unicode() + step;
    if (text.isEmpty() || last < u'A' || last > u'Z' || next < 'A' || next > 'Z') {
        target();
        return;
    }
    m_letter = QChar(next);
    m_letterKey->setText(m_letter);
    setTarget(text.chopped(1) + m_letter);
}

// A cancelled or blank choice leaves the shift as it was, but the shift field becomes the target
// either way.
void StaffKeypad::pickShift()
{
    if (const std::optional<Choice> shift = ask("seekpossch"); shift && !shift->key.trimmed().isEmpty())
        record().setValue(Shift, shift->key);
    m_target = Shift;
    focusOn(Shift);
    refresh();
}

void StaffKeypad::confirm()
{
    perform([this] {
        const QString id = padToWidth(record()[UserId], IdWidth);
        // IdOnly passes no password at all, which is not the same as a blank one.
        const std::optional<QString> password =
            m_variant == Variant::IdOnly ? std::nullopt : std::optional(padToWidth(record()[Password], PasswordWidth));
        const std::optional<Row> user = confirmedUser(db(), id, password);
        if (!user)
            throw Refusal("無法通過驗證");
        // This variant answers the user id at 20 characters, without a row; the others answer the
        // staff code at 10.
        if (m_variant == Variant::IdOnly) {
            answer({padToWidth((*user)[usermark::logno], PasswordWidth)});
            return;
        }
        const QString salesno = padToWidth((*user)[usermark::salesno], IdWidth);
        answer({salesno, m_variant == Variant::WithShift ? Row{{Shift, record()[Shift]}} : Row()});
    });
}

// Reached from the cancel key, Escape and closing the window. The blank shift goes along in each
// variant, even where there is no shift field.
void StaffKeypad::giveUp()
{
    answer({QString(IdWidth, u' '), Row{{Shift, QString(IdWidth, u' ')}}});
}

} // namespace kevra
