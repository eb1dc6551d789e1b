/*
 * Opens the registered windows one after another and checks how their lines treat text that
 * arrives from outside. Lines that only show are offered text by five roads and must keep both
 * their display and the record; lines that take words get one composed character and must show and
 * store it no more than once. Each window is tried as it opens, again after its edit button where
 * it has one, and composed in last, as that step changes the record. Faults are gathered as texts
 * and compared with an empty string at the end, so one run reports them together. Any step may
 * close a window, so guarded pointers are checked between steps.
 */
#include "driver/station.h"
#include "framework/screens.h"
#include "sample/sample_company.h"

#include <QTest>
#include <QtWidgets>

namespace kevra {

namespace {

/// A text that no field of the sample company holds, with a letter and a digit for the masks to take.
const QString Brought = "R1測";

// The ways text can reach a line. A new one needs a name in nameOf, a case in bring and a place in
// the list that tryEveryLine walks.
enum class Road { InputMethod, PasteKey, PasteMenu, Drop, Keys };

const char* nameOf(Road road)
{
    switch (road) {
    case Road::InputMethod:
        return "input method";
    case Road::PasteKey:
        return "Ctrl+V";
    case Road::PasteMenu:
        return "貼上";
    case Road::Drop:
        return "drop";
    case Road::Keys:
        return "keys";
    }
    // The switch covers the whole enum; this serves a value outside it.
    return "";
}

QString shownText(const QWidget* editor)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text();
    if (const auto* box = qobject_cast<const QComboBox*>(editor))
        return box->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(editor))
        return spin->text();
    // The last kind is taken for granted: an editor that is none of the four would give a null
    // pointer here. The two collecting functions below let no other kind through.
    return qobject_cast<const QPlainTextEdit*>(editor)->toPlainText();
}

/// The lines of a window that the clerk sees but may not write in, as it stands.
std::vector<QPointer<Input>> shownOnlyLines(Screen& screen)
{
    // Guarded pointers, since trying one line may destroy the others before their turn comes.
    std::vector<QPointer<Input>> lines;
    for (Control* control : screen.controls()) {
        auto* input = dynamic_cast<Input*>(control);
        if (!input)
            continue;
        QWidget* editor = input->editor();
        const bool isLine = editor
                            && (editor->inherits("QLineEdit") || editor->inherits("QPlainTextEdit")
                                || editor->inherits("QComboBox") || editor->inherits("QAbstractSpinBox"));
        // isVisibleTo asks whether the line would show along with its window, so a line hidden
        // within the window is left out.
        if (isLine && !input->isCell() && !input->acceptsFocus() && editor->isVisibleTo(&screen))
            lines.emplace_back(input);
    }
    return lines;
}

/// The lines of a window that take words as they are, as it stands: no number, date or password.
std::vector<QPointer<Input>> wordLines(Screen& screen)
{
    std::vector<QPointer<Input>> lines;
    for (Control* control : screen.controls()) {
        auto* input = dynamic_cast<Input*>(control);
        auto* line = input ? qobject_cast<QLineEdit*>(input->editor()) : nullptr;
        // Masks, hidden echo and columns that are not text would alter or refuse the word, and the
        // later comparison of shown with stored text would then report a fault that is none.
        if (line && !input->isCell() && input->acceptsFocus() && !line->isReadOnly() && input->entry().column.isText()
            && line->echoMode() == QLineEdit::Normal && line->inputMask().isEmpty() && line->isVisibleTo(&screen))
            lines.emplace_back(input);
    }
    return lines;
}

bool holdsTheSame(const Row& row, const Row& before)
{
    // The counts are compared first so that the index stays within both rows. Values are then
    // compared by position, which suits two states of the same window's record.
    if (row.columns().size() != before.columns().size())
        return false;
    for (int index = 0; index < int(row.columns().size()); ++index) {
        if (row.at(index) != before.at(index))
            return false;
    }
    return true;
}

QString describe(const Screen& screen, const Input& input)
{
    const QString caption = input.entry().caption.simplified();
    return QString("%1 %2 (%3)").arg(screen.name(), caption, QString::fromLatin1(input.entry().column.name));
}

class Sweep {
public:
    explicit Sweep(Station& station) : m_station(station) {}

    // Goes on only while the window stands and no message is up. A window that fails to open or
    // opens with a message is not counted, and closeAll runs in either case, so the next window
    // starts afresh.
    void visit(const QString& name)
    {
        Screen* screen = nullptr;
        try {
            screen = m_station.openAnyhow(name);
        } catch (const std::exception&) {
            // Whether a window opens is the tour's to judge.
        }
        if (screen && m_station.message().isEmpty()) {
            ++windows;
            QPointer<Screen> open(screen);
            tryEveryLine(*screen);
            Window window(screen);
            if (open && window.offers("editbtn") && window.isEnabled("editbtn")) {
                window.press("editbtn");
                // A second pass, because editing changes which lines only show: some open up and
                // others stay shut.
                if (open && m_station.message().isEmpty() && screen->isEditing())
                    tryEveryLine(*screen);
            }
            // Reached both by windows that open ready for editing and by those that the button has
            // just switched.
            if (open && m_station.message().isEmpty() && screen->isEditing())
                composeInEveryLine(*screen);
        }
        m_station.closeAll();
    }

    int windows = 0;
    // Counts a line once per pass, so one that stays shut in both browsing and editing counts
    // twice; editingLines is the share found while editing.
    int lines = 0;
    int editingLines = 0;
    int tries = 0;
    int wordLinesComposedIn = 0;
    int wordLinesTaking = 0;
    QStringList problems;

private:
    void tryEveryLine(Screen& screen)
    {
        QPointer<Screen> open(&screen);
        for (const QPointer<Input>& input : shownOnlyLines(screen)) {
            if (!open || !input || !m_station.message().isEmpty())
                return;
            ++lines;
            editingLines += screen.isEditing() ? 1 : 0;
            // Described before the roads are tried, while the line surely exists.
            const QString line = describe(screen, *input) + (screen.isEditing() ? " editing" : " browsing");
            for (const Road road : {Road::InputMethod, Road::PasteKey, Road::PasteMenu, Road::Drop, Road::Keys}) {
                if (!open || !input)
                    return;
                ++tries;
                // An empty answer means the road changed nothing. After a fault the next road is
                // still tried, so one line can report several.
                if (const QString fault = tryRoad(screen, *input, road); !fault.isEmpty())
                    problems << QString("%1 by %2: %3").arg(line, nameOf(road), fault);
                Station::closeAbove(screen);
            }
        }
    }

    /// Each line that takes words takes the input method's once, in the line and in the record.
    void composeInEveryLine(Screen& screen)
    {
        const QPointer<Screen> open(&screen);
        for (const QPointer<Input>& input : wordLines(screen)) {
            if (!open || !input || !m_station.message().isEmpty())
                return;
            QWidget* editor = input->editor();
            // By a click, which leaves the field before with its checks, and selects what the line holds.
            Window(&screen).activate();
            act([&] { editor->setFocus(); });
            // Leaving the field before may raise a message, move the focus or shut this line. That
            // is no fault of the line, so it is passed over once whatever came up is closed.
            if (QApplication::focusWidget() != editor || !m_station.message().isEmpty() || !input->acceptsFocus()) {
                Station::closeAbove(screen);
                continue;
            }
            ++wordLinesComposedIn;
            const QString line = describe(screen, *input);
            try {
                // Text still being composed is the editor's affair alone: the phonetic signs may
                // stand in the line but must not be in the record yet.
                act([&] {
                    QInputMethodEvent composing("ㄘㄜˋ", {});
                    QCoreApplication::sendEvent(editor, &composing);
                });
                if (input && screen.record().value(input->entry().column).text().contains(u'ㄘ'))
                    problems << line + " holds the words being composed";
                // The commit ends the composition and puts the chosen character in place of the
                // signs.
                act([&] {
                    QInputMethodEvent commit;
                    commit.setCommitString("測");
                    QCoreApplication::sendEvent(editor, &commit);
                });
            } catch (const std::exception& error) {
                problems << QString("%1 throws %2 on the words chosen").arg(line, error.what());
            }
            if (!open || !input)
                return;
            const QString shown = shownText(editor);
            const QString stored = screen.record().value(input->entry().column).text();
            // A line that is full takes nothing more.
            if (shown.count(u'測') > 1 || stored != shown)
                problems << QString("%1 shows \"%2\" and holds \"%3\" after the words chosen").arg(line, shown, stored);
            // Adds 1 for a line that took the character and 0 for a full one. The test's lower
            // bound on this sum shows that lines really accept words and do not merely stay free
            // of faults.
            wordLinesTaking += shown.count(u'測');
            Station::closeAbove(screen);
        }
    }

    /// What went wrong when the road brought text into the line; empty when nothing changed.
    QString tryRoad(Screen& screen, Input& input, Road road)
    {
        const QPointer<Screen> open(&screen);
        const QPointer<QWidget> line(input.editor());
        QWidget* editor = line;
        // The display and a copy of the record are kept from before the attempt; both are compared
        // afterwards, since a line could look unchanged while its record was written.
        const QString shown = shownText(editor);
        const Row record = screen.record();
        // Set anew for each attempt, so both paste roads find the same text whatever an earlier
        // step left on the clipboard.
        QGuiApplication::clipboard()->setText(Brought);
        bool focused = false;
        try {
            Window(&screen).activate();
            // In one go: a line that only shows does not keep the focus once the window has looked at it.
            act([&] {
                // A line on a page that is not in front cannot take the focus, so its page is
                // shown first.
                screen.showPageOf(*editor);
                editor->setFocus();
                focused = QApplication::focusWidget() == editor;
                if (focused)
                    bring(road, editor);
            });
            // The right click in bring only opens the menu. The entry is chosen here, in a step of
            // its own, once the popup is active.
            if (road == Road::PasteMenu && open && focused && !pasteFromTheMenu())
                return "offers no 貼上 on a right click";
        } catch (const std::exception& error) {
            return QString("throws %1").arg(error.what());
        }
        // Reported as a fault too, because without the focus nothing was sent and the line has not
        // been tested.
        if (!focused)
            return "cannot be given the focus";
        // Must come before the display is read again, as the editor may be gone.
        if (!open || !line)
            return "closes the window";
        if (const QString message = m_station.message(); !message.isEmpty())
            return "says " + message;
        if (shownText(editor) != shown)
            return QString("shows \"%1\" for \"%2\"").arg(shownText(editor), shown);
        if (!holdsTheSame(screen.record(), record))
            return "changes the record";
        return {};
    }

    /// As the platform delivers it to the focused widget. A rule may close the line's window half-way.
    static void bring(Road road, QWidget* editor)
    {
        const QPointer<QWidget> focused = QApplication::focusWidget();
        // The focus is checked before each event, because the one before may have destroyed the
        // widget. sendEvent does not take ownership, so the events can live on the stack.
        const auto send = [&](std::initializer_list<QEvent*> events) {
            for (QEvent* event : events) {
                if (focused)
                    QCoreApplication::sendEvent(focused, event);
            }
        };
        const auto key = [&](Qt::Key code, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
            QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
            QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
            send({&press, &release});
        };
        const QPoint centre = editor->rect().center();
        switch (road) {
        case Road::InputMethod: {
            QInputMethodEvent composing("ㄘㄜˋ", {});
            QInputMethodEvent commit;
            commit.setCommitString(Brought);
            send({&composing, &commit});
            break;
        }
        case Road::PasteKey:
            key(Qt::Key_V, Qt::ControlModifier);
            break;
        case Road::PasteMenu: {
            QContextMenuEvent click(QContextMenuEvent::Mouse, centre, editor->mapToGlobal(centre));
            send({&click});
            break;
        }
        case Road::Drop: {
            // The drag events keep only a pointer to this data, so it has to outlive the send at
            // the end of the block.
            QMimeData dragged;
            dragged.setText(Brought);
            QDragEnterEvent enter(centre, Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QDragMoveEvent move(centre, Qt::CopyAction, &dragged, Qt::LeftButton, {});
            QDropEvent dropped(centre, Qt::CopyAction, &dragged, Qt::LeftButton, {});
            send({&enter, &move, &dropped});
            break;
        }
        // Were the keys taken, "AB" with the cursor at its end would become "ABR1" and then "ABR",
        // so a change remains to be seen. Backspace and Delete also catch a line that refuses
        // letters but lets itself be erased.
        case Road::Keys:
            key(Qt::Key_R, {}, "R");
            key(Qt::Key_1, {}, "1");
            key(Qt::Key_Backspace);
            key(Qt::Key_Delete);
            break;
        }
    }

    /// From the edit menu that the right click opened; false when there is none.
    static bool pasteFromTheMenu()
    {
        // Without an open menu the list is empty, the search ends at its end and the answer is
        // false. A disabled entry still counts as offered, since it is found by its text alone.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const QList<QAction*> actions = menu ? menu->actions() : QList<QAction*>();
        const auto paste = std::ranges::find(actions, QString("貼 上"), &QAction::text);
        if (paste == actions.end())
            return false;
        act([&] { QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*paste).center()); });
        return true;
    }

    Station& m_station;
};

} // namespace

class InputMethodSweep : public StationTest {};
ON_BOTH_ENGINES(InputMethodSweep);

TEST_P(InputMethodSweep, InEveryWindowALineThatOnlyShowsTakesNoTextAndALineThatTakesWordsTakesThemOnce)
{
    // Written before the first window opens, so that the lines and records have contents that a
    // fault could change.
    writeSampleCompany(station.context(), SmallCompany);
    Sweep sweep(station);
    for (const QString& name : station.registry().names()) {
        // No window to look at: it backs up and ends the program.
        if (name != "backup7")
            sweep.visit(name);
    }
    // A sweep that reaches few lines proves little.
    EXPECT_GT(sweep.windows, 400);
    // What remains after taking off the editing share is the lines tried while browsing, so each
    // of the two passes has its own lower bound.
    EXPECT_GT(sweep.lines - sweep.editingLines, 400);
    EXPECT_GT(sweep.editingLines, 200);
    EXPECT_GT(sweep.wordLinesTaking, 300);
    EXPECT_EQ(sweep.problems.join(u'\n'), "");
}

} // namespace kevra
