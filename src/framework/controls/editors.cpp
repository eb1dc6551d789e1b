#include "framework/controls/editors.h"

#include "base/text.h"
#include "framework/forms/screen.h"
#include "framework/forms/theme.h"
#include "store/field_width.h"

#include <QtWidgets>

namespace kevra {

namespace {

using InCell = std::optional<Input::CellHost>;

constexpr int FramePixels = 14;
constexpr int ArrowPixels = 22;

/// As wide as its content, and never narrower: a window without the room scrolls rather than cut a value.
template <class Widget>
class Fitted : public Widget {
public:
    explicit Fitted(int width) : m_width(width)
    {
        this->setMaximumWidth(width);
        this->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {m_width, this->fontMetrics().height() + 5}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int m_width;
};

/// Drops what was just typed beyond the width, so that text behind the caret is never pushed out.
void fitBeforeCaret(QString& text, int& caret, int width)
{
    if (width == 0)
        return;
    const QString tail = text.mid(caret);
    const QString head = cutToWidth(text.left(caret), width - textWidth(tail));
    caret = int(head.size());
    text = head + tail;
}

/// Text pasted from a spreadsheet brings tabs and line ends, which would be stored unseen; any other control
/// character pasted would reach a printer or display as a command of its own.
void flattenBeforeCaret(QString& text, int& caret)
{
    static const QRegularExpression atEnds(R"(^[\t\r\n]+|[\t\r\n]+\z)");
    static const QRegularExpression within(R"([\t\r\n]+)");
    static const QRegularExpression controls(R"([\x{0}-\x{8}\x{B}\x{C}\x{E}-\x{1F}\x{7F}-\x{9F}])");
    const QString head = text.left(caret).remove(controls).remove(atEnds).replace(within, " ");
    text = head + text.mid(caret);
    caret = int(head.size());
}

void limitTyping(QLineEdit* line, int width, bool upperCase)
{
    QString text = line->text();
    int caret = line->cursorPosition();
    flattenBeforeCaret(text, caret);
    fitBeforeCaret(text, caret, width);
    for (QChar& character : text)
        character = upperCase && character.unicode() < 0x80 ? character.toUpper() : character;
    if (text != line->text()) {
        line->setText(text);
        line->setCursorPosition(caret);
    }
}

bool caretIsAtEdge(const QLineEdit* line, int key)
{
    const int length = int(line->displayText().size());
    return (length > 0 && line->selectionLength() == length)
           || line->cursorPosition() == (key == Qt::Key_Left ? 0 : length);
}

/// What an edit put between the unchanged start and end of the text.
QString insertedText(const QString& before, const QString& after)
{
    const auto common = std::ranges::mismatch(before, after);
    const qsizetype start = common.in1 - before.begin();
    qsizetype end = 0;
    while (end < before.size() - start && end < after.size() - start
           && before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    return after.mid(start, after.size() - start - end);
}

/// A key that a Chinese input method typed full-width goes on to `target` as its ASCII self, which an input mask or a
/// spin box takes; a paste goes into `line` so.
bool retypedAsAscii(QWidget* target, QLineEdit* line, QEvent* event)
{
    if (event->type() == QEvent::InputMethod) {
        const auto* method = static_cast<QInputMethodEvent*>(event);
        const QString ascii = withAsciiDigits(method->commitString());
        if (ascii == method->commitString())
            return false;
        QInputMethodEvent plain(method->preeditString(), method->attributes());
        plain.setCommitString(ascii, method->replacementStart(), method->replacementLength());
        QCoreApplication::sendEvent(target, &plain);
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste)) {
        line->insert(withAsciiDigits(QGuiApplication::clipboard()->text()));
        return true;
    }
    const QString ascii = withAsciiDigits(key->text());
    if (ascii == key->text() || ascii.size() != 1)
        return false;
    QKeyEvent plain(QEvent::KeyPress, ascii[0].unicode(), key->modifiers(), ascii);
    QCoreApplication::sendEvent(target, &plain);
    return true;
}

class LineInput : public Input {
public:
    LineInput(Screen& screen, const Entry& entry, InCell cell, int extraPixels = 0)
        : Input(screen, entry, std::move(cell)),
          m_line(new Fitted<QLineEdit>(pixelsFor(entry.shownWidth()) + FramePixels + extraPixels))
    {
    }

    bool isAtEdge(int key) const override { return caretIsAtEdge(m_line, key); }

protected:
    void display(const Value& value) override
    {
        if (const QString text = m_entry.textOf(value, m_screen.settings()); text != m_line->text()) {
            m_line->setText(text);
            m_line->setCursorPosition(0);
        }
    }
    void setEditable(bool editable) override
    {
        Input::setEditable(editable);
        m_line->setReadOnly(!editable || m_entry.options.isPickOnly);
    }
    void prepareForTyping(bool afterPick) override
    {
        // Reached by a key, what is typed replaces the value: appending to a filled-in name stored "王小明王小明".
        // After a pick the caret follows what the picker added; a full box of one character takes no key otherwise.
        if (!afterPick || m_entry.column.width == 1)
            m_line->selectAll();
        else
            m_line->end(false);
    }

    QLineEdit* m_line;
};

bool isDigits(const QString& text)
{
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar character) { return character.isDigit(); });
}

bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr
           || key == Qt::Key_Meta || key == Qt::Key_CapsLock;
}

/// What a paste, from a key or the edit menu, or a drop would bring into a box; null for any other event.
QString broughtBy(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
        return QGuiApplication::clipboard()->text();
    if (event->type() == QEvent::Drop)
        return static_cast<QDropEvent*>(event)->mimeData()->text();
    return {};
}

/// What a key, paste or drop would put into a box, its digits made ASCII and its ends trimmed.
QString enteredBy(QEvent* event)
{
    QString brought = broughtBy(event);
    if (brought.isNull() && event->type() == QEvent::KeyPress)
        brought = static_cast<QKeyEvent*>(event)->text();
    if (brought.isNull() && event->type() == QEvent::InputMethod)
        brought = static_cast<QInputMethodEvent*>(event)->commitString();
    return withAsciiDigits(brought).trimmed();
}

/// What is shown of a refused text: a line pasted from elsewhere may be long.
QString shownRefused(const QString& text)
{
    const QString simple = text.simplified();
    return simple.size() > 12 ? simple.left(12) + "…" : simple;
}

/// A digit's place in an input mask; any other character of the masks here is a separator.
bool isMaskPlace(QChar character)
{
    return character == u'0' || character == u'9';
}

/// A key typed into a box with an input mask of digits and the separators between them, which the mask would drop
/// unseen: a digit with no place left for it after the caret, a separator with none of its kind ahead, any other key.
/// A separator just passed is taken as typed, as it is after the digits before it. Null for any other event.
QString droppedByMask(const QLineEdit& line, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || line.inputMask().isEmpty())
        return {};
    const QString typed = withAsciiDigits(static_cast<QKeyEvent*>(event)->text());
    if (typed.size() != 1 || !typed.front().isPrint() || typed.front().isSpace())
        return {};
    const QString mask = line.inputMask().section(u';', 0, 0);
    const QChar key = typed.front();
    const int at = line.hasSelectedText() ? line.selectionStart() : line.cursorPosition();
    const QStringView ahead = QStringView(mask).mid(at);
    const bool taken = key.isDigit() ? std::ranges::any_of(ahead, isMaskPlace)
                                     : ahead.contains(key) || (at > 0 && mask.at(at - 1) == key);
    return taken ? QString() : QString(key);
}

/// Says why an edit was refused where the clerk looks, in nothing that would take the keys that follow: a beep and
/// a tip under the box. A tip goes with the next key, the release of this one too, and with the close of the edit
/// menu that pasted, so it is shown again then.
class RefusalTip : public QObject {
public:
    explicit RefusalTip(QWidget* box) : m_box(box) {}

    void tell(const QString& reason)
    {
        QApplication::beep();
        m_told = reason;
        show(reason);
        // From the edit menu on a display, the focus comes back to the box's window only after the menu is gone,
        // and takes the tip with it. It may come by way of another of the program's windows, such as the one that
        // this window holds modal: the box has it once the program has made its own window active again.
        QWindow* window = m_box->window()->windowHandle();
        if (window && QGuiApplication::focusWindow() != window && !m_awaitsWindow) {
            m_awaitsWindow = connect(qApp, &QGuiApplication::focusWindowChanged, this, [this, window](QWindow* now) {
                if (now != window)
                    return;
                disconnect(m_awaitsWindow);
                if (!m_told.isEmpty() && m_box->hasFocus())
                    show(std::exchange(m_told, {}));
            });
        }
    }
    /// Every event of the box, before the box has it.
    void follow(QEvent* event)
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (!isModifier(static_cast<QKeyEvent*>(event)->key()))
                m_told.clear();
            break;
        case QEvent::KeyRelease:
            if (!m_told.isEmpty() && !isModifier(static_cast<QKeyEvent*>(event)->key()))
                show(std::exchange(m_told, {}));
            break;
        case QEvent::FocusIn:
            if (!m_told.isEmpty() && static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
                show(std::exchange(m_told, {}));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::DragEnter:
            m_told.clear();
            break;
        default:
            break;
        }
    }
    void forget() { m_told.clear(); }

private:
    void show(const QString& reason) const
    {
        QToolTip::showText(m_box->mapToGlobal(QPoint(0, m_box->height())), reason, m_box);
    }

    QWidget* m_box;
    QString m_told;
    QMetaObject::Connection m_awaitsWindow;
};

class TextInput : public LineInput {
public:
    TextInput(Screen& screen, const Entry& entry, InCell cell) : LineInput(screen, entry, std::move(cell))
    {
        if (entry.options.isPassword) {
            m_line->setEchoMode(QLineEdit::Password);
            m_line->setStyleSheet("lineedit-password-character: 42");
        }
        connect(m_line, &QLineEdit::textEdited, this, [this] {
            const Entry::Options& options = m_entry.options;
            limitTyping(m_line, m_entry.column.width,
                        options.isCapitals
                            || (options.isKey && !options.keepsCase && m_screen.settings().upperCaseKeys()));
            edited(m_line->text());
        });
        setEditor(m_line);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A box given a mask of digits, such as a page range.
        if (watched == m_line && !m_line->isReadOnly() && !m_line->inputMask().isEmpty()) {
            m_tip.follow(event);
            if (const QString dropped = droppedByMask(*m_line, event); !dropped.isEmpty()) {
                QString separators;
                for (const QChar character : m_line->inputMask().section(u';', 0, 0)) {
                    if (!isMaskPlace(character) && !separators.contains(character))
                        separators += character;
                }
                const QString also = separators.isEmpty() ? QString() : QString("與「%1」").arg(separators);
                const QString alsoEnglish = separators.isEmpty() ? QString() : QString(" and \"%1\"").arg(separators);
                m_tip.tell(m_screen.localized(
                    QString("「%1」不可輸入,此欄只能輸入數字%2").arg(dropped, also),
                    QString("\"%1\" is refused: this field takes digits%2").arg(dropped, alsoEnglish)));
                return true;
            }
        }
        return LineInput::eventFilter(watched, event);
    }

    RefusalTip m_tip{m_line};
};

class NumberInput : public LineInput {
public:
    NumberInput(Screen& screen, const Entry& entry, InCell cell) : LineInput(screen, entry, std::move(cell))
    {
        const Column& column = entry.column;
        const int shown = entry.shownDecimals(screen.settings());
        const int decimals = shown < 0 ? column.decimals : std::min(shown, column.decimals);
        // Whole digits without a limit: one too many is refused in words when the field is left, where a mask would
        // drop it unseen and store a smaller figure.
        const QString fraction = decimals ? QString(R"((\.\d{0,%1})?)").arg(decimals) : QString();
        m_pattern.setPattern(QString(R"(^-?\d*%1$)").arg(fraction));

        m_line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(m_line, &QLineEdit::textEdited, this, [this] { takeTyped(); });
        setEditor(m_line);
    }

private:
    /// The box as it stood before an edit, so that an edit refused leaves it so, its selection included.
    struct Before {
        QString text;
        int caret = 0;
        int selectionStart = -1;
        int selectionLength = 0;
        bool untouched = false;
        /// What a paste or a drop brings, as the clerk would name it.
        QString brought;
    };

    static QString ungrouped(QString text) { return text.remove(u','); }
    /// Whether the commas group thousands, or still may once the figure is typed out: "1,5" may become 1,500,
    /// "1,5." never, and "1,5" pasted is all there is.
    static bool groupsThousands(const QString& text, bool isWhole)
    {
        static const QRegularExpression misplaced(R"(^-?(\d{4,})?,|,\d{4}|,\d{0,2}[,.]|\..*,)");
        static const QRegularExpression unfinished(R"(,\d{0,2}$)");
        return !text.contains(misplaced) && !(isWhole && text.contains(unfinished));
    }
    bool fitsMask(const QString& text) const { return m_pattern.match(ungrouped(text)).hasMatch(); }
    /// A number, had it fewer decimals.
    static bool isNumberShape(const QString& text)
    {
        static const QRegularExpression shape(R"(^-?\d*(\.\d*)?$)");
        return shape.match(ungrouped(text)).hasMatch();
    }
    /// Digits typed after a point or comma that the field refused would multiply the figure: "2.5" must not become
    /// 25, nor "1234,5" 12345.
    bool extendsRefusedPoint(const QString& typed) const { return !m_pointRefused.isEmpty() && isDigits(typed); }
    QString decimalsRefusal() const
    {
        return m_entry.shownDecimals(m_screen.settings()) == 0
                   ? m_screen.localized("此欄位不可輸入小數", "This field takes no decimals")
                   : m_screen.localized("小數位數已滿", "No more decimals fit");
    }
    QString numberRefusal(const QString& typed) const
    {
        const QString shown = shownRefused(typed);
        return typed.isEmpty()
                   ? m_screen.localized("此欄只能輸入數字", "Only a number goes in this field")
                   : m_screen.localized(QString("「%1」不是數字,此欄只能輸入數字").arg(shown),
                                        QString("\"%1\" is no number: only a number goes in this field").arg(shown));
    }
    /// Why the edit that gives `text` is refused; a null text when it is taken.
    QString refusalOf(const QString& text, const QString& typed, const std::optional<Decimal>& number)
    {
        // Before the commas are judged: the digits would group otherwise than the clerk typed them.
        if (extendsRefusedPoint(typed))
            return m_pointRefused;
        // Deleting may leave a comma astray for a moment; leaving the box refuses it.
        const bool isBrought = m_before && !m_before->brought.isEmpty();
        if (!typed.isEmpty() && !groupsThousands(text, isBrought)) {
            const QString refusal = numberRefusal(isBrought ? m_before->brought : text);
            if (!isBrought && QStringView(u",.").contains(typed.back()))
                m_pointRefused = refusal;
            return refusal;
        }
        if (!fitsMask(text) && typed.contains(u'.'))
            return m_pointRefused = decimalsRefusal();
        // Deleting is always allowed, so that a stored number wider than the mask can be corrected.
        if (fitsMask(text) || (number && text.size() < m_accepted.size() && !fitsMask(m_accepted)))
            return {};
        return isNumberShape(text)
                   ? decimalsRefusal()
                   : numberRefusal(m_before && !m_before->brought.isEmpty() ? m_before->brought : typed);
    }
    void takeTyped()
    {
        const QString text = withoutBlanks(withAsciiDigits(m_line->text()));
        const QString typed = insertedText(m_accepted, text);
        const std::optional<Decimal> number = Decimal::parse(text);
        const QString refusal = refusalOf(text, typed, number);
        if (refusal.isNull()) {
            m_accepted = text;
            m_isTyped = true;
            m_pointRefused.clear();
            if (text != m_line->text()) {
                const int caret = m_line->cursorPosition() - int(m_line->text().size() - text.size());
                m_line->setText(text);
                m_line->setCursorPosition(caret);
            }
        } else {
            restore();
            m_tip.tell(refusal);
        }
        m_before.reset();
        // A figure too wide for the field, or more digits than any number holds, leave the value at the last figure
        // that fits, and the leave refuses them.
        if (refusal.isNull() && (number ? m_entry.column.holds(*number) : !hasDigits(text)))
            edited(number.value_or(0));
    }
    void remember(const QString& brought = {})
    {
        m_before = Before{
            m_line->text(), m_line->cursorPosition(), m_line->selectionStart(), int(m_line->selectedText().size()),
            m_untouched,    brought.simplified()};
    }
    void restore()
    {
        if (!m_before || m_before->text != m_accepted) {
            const int caret = m_line->cursorPosition() - int(m_line->text().size() - m_accepted.size());
            m_line->setText(m_accepted);
            m_line->setCursorPosition(caret);
            return;
        }
        const auto& [text, caret, start, length, untouched, brought] = *m_before;
        m_line->setText(text);
        if (length > 0 && caret == start)
            m_line->setSelection(start + length, -length);
        else if (length > 0)
            m_line->setSelection(start, length);
        else
            m_line->setCursorPosition(caret);
        m_untouched = untouched;
    }
    static bool hasDigits(const QString& text)
    {
        return std::ranges::any_of(text, [](QChar character) { return character.isDigit(); });
    }
    void display(const Value& value) override
    {
        LineInput::display(value);
        m_isTyped = false;
        m_pointRefused.clear();
        m_accepted = m_line->text();
    }
    void setEditable(bool editable) override
    {
        LineInput::setEditable(editable);
        m_line->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    void prepareForTyping(bool afterPick) override
    {
        LineInput::prepareForTyping(afterPick);
        m_untouched = true;
        m_pointRefused.clear();
        m_tip.forget();
    }
    void finishTyping() override
    {
        // Shown as it was given, it is not the clerk's figure to answer for.
        if (m_entry.options.refusesOnlyTyped && !m_isTyped)
            return;
        const QString shown = m_line->text();
        const std::optional<Decimal> typed = Decimal::parse(shown);
        if (hasDigits(shown) && !typed && !Decimal::parse(ungrouped(shown)))
            throw tooWide(m_entry.caption, m_entry.column, shown.startsWith(u'-') ? Decimal(-1) : Decimal(1));
        if (hasDigits(shown) && !typed)
            throw Refusal(numberRefusal(shown));
        // What the box shows, which the value follows only while it fits.
        checkWidth(m_entry.caption, m_entry.column, typed ? Value(*typed) : m_value);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        m_tip.follow(event);
        switch (event->type()) {
        case QEvent::KeyPress:
            remember(broughtBy(event));
            break;
        // Before the drag moves the caret.
        case QEvent::DragEnter:
            remember();
            break;
        case QEvent::Drop:
            if (m_before)
                m_before->brought = broughtBy(event).simplified();
            break;
        case QEvent::ContextMenu:
            remember(QGuiApplication::clipboard()->text());
            break;
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            remember();
            break;
        default:
            break;
        }
        // As on a calculator, the first digit starts a new number. A modifier on its own types nothing yet.
        if ((event->type() == QEvent::KeyPress && !isModifier(static_cast<QKeyEvent*>(event)->key()))
            || event->type() == QEvent::MouseButtonPress) {
            const QString typed =
                event->type() == QEvent::KeyPress ? withAsciiDigits(static_cast<QKeyEvent*>(event)->text()) : "";
            // Wherever the caret is: 5040 typed in front of the 0 must not become 50400.
            const bool showsZero = m_value.isEmpty() && !m_isTyped;
            if ((std::exchange(m_untouched, false) || showsZero) && typed.size() == 1
                && QString("0123456789.-").contains(typed))
                m_line->selectAll();
        }
        return Input::eventFilter(watched, event);
    }

    QRegularExpression m_pattern;
    QString m_accepted;
    std::optional<Before> m_before;
    RefusalTip m_tip{m_line};
    bool m_untouched = false;
    bool m_isTyped = false;
    /// What the box told of a point or comma that it refused, which the digits typed after it are told too.
    QString m_pointRefused;
};

class DateInput : public LineInput {
public:
    DateInput(Screen& screen, const Entry& entry, const InCell& cell)
        : LineInput(screen, entry, cell, entry.options.isReadOnly ? 0 : ArrowPixels)
    {
        if (!m_entry.options.opens) {
            m_entry.onDoubleClick([column = entry.column](Screen& owner, Row& row) {
                if (const auto choice = owner.ask("kvcalendar", {.arguments = {row.value(column)}}))
                    row.setValue(column, choice->key);
            });
        }
        if (!entry.options.isReadOnly && !isCell()) {
            m_calendar = m_line->addAction(QIcon::fromTheme("view-calendar-day"), QLineEdit::TrailingPosition);
            m_calendar->setText("萬年曆");
            connect(m_calendar, &QAction::triggered, this, [this] { runEditing(m_entry.options.opens); });
        }
        connect(m_line, &QLineEdit::textEdited, this, [this] { edited(typed().value_or(m_value.date())); });
        setEditor(m_line);
    }

private:
    std::optional<QDate> typed() const
    {
        const QString text = m_line->text();
        const bool hasDigits = std::ranges::any_of(text, [](QChar character) { return character.isDigit(); });
        return hasDigits ? parseDate(text, m_screen.settings().dateFormat()) : QDate();
    }
    void setEditable(bool editable) override
    {
        LineInput::setEditable(editable);
        static const QRegularExpression letter("[yMd]");
        m_line->setInputMask(editable ? datePattern(m_screen.settings().dateFormat()).replace(letter, "0") : "");
        m_line->setAttribute(Qt::WA_InputMethodEnabled, false);
        display(m_value);
        if (m_calendar)
            m_calendar->setEnabled(editable);
    }
    void prepareForTyping(bool) override
    {
        m_line->home(false);
        if (isCell() || m_value.isEmpty())
            m_line->selectAll();
    }
    void finishTyping() override
    {
        if (!typed())
            throw Refusal(m_screen.localized("日期不正確,請重新輸入", "Invalid date"), Refusal::Tone::Stop);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_line && !m_line->isReadOnly()) {
            m_tip.follow(event);
            // The mask would drop a letter unseen, and a paste of one would empty the box.
            if (const QString refused = refusedPart(event); !refused.isEmpty()) {
                m_tip.tell(
                    m_screen.localized(QString("「%1」不是日期,此欄只能輸入日期").arg(refused),
                                       QString("\"%1\" is no date: only a date goes in this field").arg(refused)));
                return true;
            }
            // Nor would it say why it drops a separator, which over a selection would empty the box first.
            if (const QString dropped = droppedByMask(*m_line, event); !dropped.isEmpty()) {
                const QString shape = datePattern(m_screen.settings().dateFormat()).toUpper();
                m_tip.tell(
                    m_screen.localized(QString("「%1」不可輸入,日期的格式是 %2").arg(dropped, shape),
                                       QString("\"%1\" is refused: a date here is typed as %2").arg(dropped, shape)));
                return true;
            }
            if (retypedAsAscii(m_line, m_line, event))
                return true;
        }
        return LineInput::eventFilter(watched, event);
    }
    /// What the key, paste or drop brings when no date has it.
    static QString refusedPart(QEvent* event)
    {
        const QString text = enteredBy(event);
        const bool isDatePart = std::ranges::all_of(text, [](QChar character) {
            return character.isDigit() || character.isSpace() || QStringView(u"./-").contains(character);
        });
        // A key that types nothing, such as Ctrl+A, is no edit.
        return isDatePart || !text.front().isPrint() ? QString() : shownRefused(text);
    }

    QAction* m_calendar = nullptr;
    RefusalTip m_tip{m_line};
};

class MemoInput : public Input {
public:
    MemoInput(Screen& screen, const Entry& entry, InCell cell) : Input(screen, entry, std::move(cell))
    {
        m_memo->setTabChangesFocus(true);
        m_memo->document()->setDocumentMargin(2);
        // Text that wraps into one line more once a scroll bar narrows it would show and hide the bar for ever: the
        // bars stay as they are, and a word longer than the box breaks anywhere.
        m_memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_memo->setFixedHeight(fontMetrics().lineSpacing() * entry.options.lines + 10);
        m_memo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        m_memo->setMinimumWidth(pixelsFor(entry.options.width ? entry.options.width : 20));
        connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
            QString text = m_memo->toPlainText();
            int caret = m_memo->textCursor().position();
            fitBeforeCaret(text, caret, m_entry.column.width);
            if (text != m_memo->toPlainText()) {
                display(text);
                QTextCursor cursor(m_memo->document());
                cursor.setPosition(caret);
                m_memo->setTextCursor(cursor);
            }
            edited(text);
        });
        setEditor(m_memo);
        watch(m_memo->viewport());
    }

private:
    void display(const Value& value) override
    {
        const QSignalBlocker quiet(m_memo);
        if (value.text() != m_memo->toPlainText())
            m_memo->setPlainText(value.text());
    }
    void setEditable(bool editable) override
    {
        Input::setEditable(editable);
        m_memo->setReadOnly(!editable);
    }
    void prepareForTyping(bool) override { m_memo->moveCursor(QTextCursor::End); }

    QPlainTextEdit* m_memo = new QPlainTextEdit;
};

class ComboInput : public Input {
public:
    ComboInput(Screen& screen, const Entry& entry, InCell cell) : Input(screen, entry, std::move(cell))
    {
        int pixels = pixelsFor(entry.options.captions.isEmpty() || entry.options.width ? entry.shownWidth() : 0);
        for (const QString& caption : entry.options.captions)
            pixels = std::max(pixels, fontMetrics().horizontalAdvance(caption));
        m_box = new Fitted<QComboBox>(pixels + FramePixels + ArrowPixels);
        m_box->setMaxVisibleItems(20);
        if (!entry.options.isListOnly) {
            m_box->setEditable(true);
            m_box->setInsertPolicy(QComboBox::NoInsert);
            m_box->setCompleter(nullptr);
            connect(m_box->lineEdit(), &QLineEdit::textEdited, this, [this] {
                limitTyping(m_box->lineEdit(), m_entry.column.width, false);
                edited(m_box->currentText());
            });
        }
        if (!m_entry.options.opens)
            m_entry.onKey(Qt::Key_F2, [this] { m_box->showPopup(); });
        connect(m_box, &QComboBox::activated, this, [this](int index) {
            edited(m_values.value(index), Edit::Chosen);
            display(m_value);
        });
        load();
        setEditor(m_box);
    }

    QString text() const override { return m_box->currentText(); }
    bool isAtEdge(int key) const override { return !m_box->isEditable() || caretIsAtEdge(m_box->lineEdit(), key); }

private:
    void load()
    {
        const Entry::Options& options = m_entry.options;
        QStringList texts = options.captions;
        m_values.clear();
        for (int number = 0; const QString& caption : options.captions)
            m_values << (m_entry.column.isText() ? Value(caption) : Value(++number));
        if (options.choices) {
            if (options.isListOnly) {
                texts << QString();
                m_values << m_entry.column.empty();
            }
            for (const Row& row : m_screen.db().rows(*options.choices)) {
                QStringList parts;
                for (int index = 0; index < int(row.columns().size()); ++index)
                    parts << row.at(index).text();
                texts << (options.isListOnly ? parts.last() : parts.join("　"));
                m_values << m_entry.column.kept(row.at(0));
            }
        }
        m_box->clear();
        m_box->addItems(texts);
        m_box->view()->setMinimumWidth(m_box->view()->sizeHintForColumn(0) + ArrowPixels);
    }
    void display(const Value& value) override
    {
        // A stored code that the list does not know is shown as it is.
        if (m_entry.options.isListOnly && !value.isEmpty() && !m_values.contains(value)) {
            m_values << value;
            m_box->addItem(value.text());
        }
        m_box->setCurrentIndex(int(m_values.indexOf(value)));
        if (m_box->isEditable())
            m_box->setEditText(value.text());
    }
    void prepareForTyping(bool afterPick) override
    {
        if (m_entry.options.choices && !afterPick && !m_box->view()->isVisible())
            m_screen.guarded([this] { load(); });
        display(m_value);
        if (m_box->isEditable())
            m_box->lineEdit()->selectAll();
    }

    QComboBox* m_box;
    QList<Value> m_values;
};

class CheckInput : public Input {
public:
    CheckInput(Screen& screen, const Entry& entry, InCell cell) : Input(screen, entry, std::move(cell))
    {
        m_box->setText(isCell() ? QString() : entry.caption);
        connect(m_box, &QCheckBox::clicked, this, [this](bool ticked) { edited(ticked); });
        setEditor(m_box);
    }

    QString text() const override { return m_box->isChecked() ? "1" : "0"; }

private:
    void display(const Value& value) override { m_box->setChecked(value.number() == 1); }

    QCheckBox* m_box = new QCheckBox;
};

class OptionsInput : public Input {
public:
    OptionsInput(Screen& screen, const Entry& entry, InCell cell) : Input(screen, entry, std::move(cell))
    {
        auto* group = new QWidget;
        auto* layout =
            new QBoxLayout(entry.options.isVertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, group);
        layout->setContentsMargins({});
        for (const QString& caption : entry.options.captions) {
            auto* option = new QRadioButton(caption);
            m_options.addButton(option, layout->count() + 1);
            layout->addWidget(option);
            watch(option);
        }
        group->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(&m_options, &QButtonGroup::idClicked, this, [this](int number) { edited(number); });
        setEditor(group);
    }

private:
    void display(const Value& value) override
    {
        QAbstractButton* chosen = m_options.button(value.number().toInt());
        m_options.setExclusive(false);
        for (QAbstractButton* option : m_options.buttons()) {
            option->setChecked(option == chosen);
            option->setEnabled(!m_entry.options.choosable || m_entry.options.choosable(m_screen, m_options.id(option)));
        }
        m_options.setExclusive(true);
        if (!editor()->isAncestorOf(QApplication::focusWidget()))
            editor()->setFocusProxy(chosen ? chosen : m_options.button(1));
    }
    void setEditable(bool editable) override
    {
        Input::setEditable(editable);
        for (QAbstractButton* option : m_options.buttons())
            option->setFocusPolicy(editor()->focusPolicy());
    }

    QButtonGroup m_options;
};

/// A spin box that answers whether it would take a text, as its own validator judges it.
class SpinBox : public Fitted<QSpinBox> {
public:
    using Fitted::Fitted;

    bool takes(QString text) const
    {
        int caret = int(text.size());
        return validate(text, caret) != QValidator::Invalid;
    }
    QLineEdit* line() const { return lineEdit(); }
};

class SpinInput : public Input {
public:
    SpinInput(Screen& screen, const Entry& entry, InCell cell)
        : Input(screen, entry, std::move(cell)),
          m_spin(new SpinBox(pixelsFor(int(QString::number(entry.options.most).size())) + FramePixels + ArrowPixels))
    {
        m_spin->setAlignment(Qt::AlignRight);
        m_spin->setRange(entry.options.least, entry.options.most);
        connect(m_spin, &QSpinBox::valueChanged, this, [this](int number) { edited(number); });
        setEditor(m_spin);
        // A click into the line reaches the line alone, and is an edit of its own as one on the arrows is.
        m_spin->line()->installEventFilter(this);
    }

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_spin->line()) {
            if (event->type() == QEvent::MouseButtonPress)
                m_signRefused.clear();
            return false;
        }
        if (watched == m_spin && !m_spin->isReadOnly()) {
            m_tip.follow(event);
            // Digits typed after a refused sign, comma or point would store another figure: "-1" must not become
            // 1, nor "1,5" 15. The box keeps what it held until the clerk edits otherwise. Told before the range is
            // looked at, since "15" is out of a range of 0 to 9 only because the point before the 5 was refused.
            if (!m_signRefused.isEmpty() && isTyping(event)) {
                const QString typed = enteredBy(event);
                if (isDigits(typed) && broughtBy(event).isNull()) {
                    m_tip.tell(m_signRefused);
                    return true;
                }
                // An input method's composing commits nothing yet.
                if (event->type() == QEvent::KeyPress ? !isModifier(static_cast<QKeyEvent*>(event)->key())
                                                      : !typed.isEmpty())
                    m_signRefused.clear();
            }
            // The box's own check would drop the key unseen, and take the 1 of "-1" as if it were all.
            if (const QString refused = refusedPart(event); !refused.isEmpty()) {
                const int least = m_spin->minimum();
                const int most = m_spin->maximum();
                const QString told = m_screen.localized(
                    QString("「%1」不可輸入,此欄只能是 %2 至 %3 的整數").arg(refused).arg(least).arg(most),
                    QString("\"%1\" is refused: this field takes a whole number from %2 to %3")
                        .arg(refused)
                        .arg(least)
                        .arg(most));
                if (changesMagnitude(event))
                    m_signRefused = told;
                m_tip.tell(told);
                return true;
            }
            if (event->type() == QEvent::MouseButtonPress)
                m_signRefused.clear();
            if (retypedAsAscii(m_spin, m_spin->line(), event))
                return true;
        }
        return Input::eventFilter(watched, event);
    }
    static bool isTyping(QEvent* event)
    {
        return event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod;
    }
    /// A key typed, by itself or through an input method, that would change the sign or size of the digits after it.
    static bool changesMagnitude(QEvent* event)
    {
        const QString typed = enteredBy(event);
        return isTyping(event) && broughtBy(event).isNull() && typed.size() == 1
               && QStringView(u"-+,.").contains(typed.front());
    }
    /// What the key or paste brings when the box, so changed, could hold no number of its range.
    QString refusedPart(QEvent* event) const
    {
        const QString typed = enteredBy(event);
        if (typed.isEmpty() || !typed.front().isPrint())
            return {};
        const QLineEdit* line = m_spin->line();
        QString text = line->text();
        if (line->hasSelectedText())
            text.replace(line->selectionStart(), line->selectedText().size(), typed);
        else
            text.insert(line->cursorPosition(), typed);
        return m_spin->takes(text) ? QString() : shownRefused(typed);
    }

    void display(const Value& value) override
    {
        const QSignalBlocker quiet(m_spin);
        // A value given from elsewhere, such as a layout's, shows as it is rather than as the nearest the range takes,
        // from which a step would go on.
        const int number = value.number().toInt();
        const Entry::Options& options = m_entry.options;
        if (value.isEmpty())
            m_spin->setRange(options.least, options.most);
        else
            m_spin->setRange(std::min(options.least, number), std::max(options.most, number));
        m_spin->setValue(number);
        m_signRefused.clear();
    }
    void prepareForTyping(bool) override
    {
        m_spin->selectAll();
        m_tip.forget();
        m_signRefused.clear();
    }

    SpinBox* m_spin;
    RefusalTip m_tip{m_spin};
    /// What the box told of a refused sign, comma or point, until an edit of another kind.
    QString m_signRefused;
};

} // namespace

Input* createEditor(Screen& screen, const Entry& entry, InCell cell)
{
    switch (entry.options.kind) {
    case Entry::Kind::Memo:
        return new MemoInput(screen, entry, cell);
    case Entry::Kind::Combo:
        return new ComboInput(screen, entry, cell);
    case Entry::Kind::Check:
        return new CheckInput(screen, entry, cell);
    case Entry::Kind::Options:
        return new OptionsInput(screen, entry, cell);
    case Entry::Kind::Spin:
        return new SpinInput(screen, entry, cell);
    case Entry::Kind::Line:
        break;
    }
    if (entry.column.isNumber())
        return new NumberInput(screen, entry, cell);
    if (entry.column.type == Type::Date)
        return new DateInput(screen, entry, cell);
    return new TextInput(screen, entry, cell);
}

QLabel* noteLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QPalette colours;
    colours.setColor(QPalette::WindowText, theme::Muted);
    label->setPalette(colours);
    return label;
}

} // namespace kevra
