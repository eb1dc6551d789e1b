#pragma once

#include "framework/forms/focus_chain.h"
#include "framework/forms/layout.h"
#include "framework/forms/messages.h"
#include "framework/forms/opening.h"
#include "framework/forms/placings.h"
#include "framework/forms/row_cache.h"
#include "shell/context.h"

#include <QDialog>

class QScrollArea;

namespace kevra {

class Input;

enum class Mode { New = 1, Browse = 2, Edit = 3, Delete = 4, Undo = 7 };

/// How a screen is worked: from the keyboard, field by field, or by touch keys alone.
enum class Keyboard { FocusChain, Touch };

/// Where a rectangle of this size with its corner here stands whole within the stage, moved no further than it must;
/// at the stage's top left when it is larger.
QPoint wholeWithin(const QRect& stage, QPoint corner, QSize size);

/// The base of every window: a record, a mode, the user's rights, and controls that follow all three.
/// A plain Screen is a dialog in edit mode whose record grows a column for each of its fields.
class Screen : public QDialog, public Messages {
public:
    explicit Screen(const Opening& opening, Keyboard keyboard = Keyboard::FocusChain);
    ~Screen() override;

    const QString& name() const { return m_opening.name; }
    Workspace& workspace() const { return m_opening.workspace; }
    Context& context() const;
    Database& db() const { return context().db(); }
    const Settings& settings() const { return context().settings; }
    const Rights& rights() const { return m_rights; }
    const Request& request() const { return m_opening.request; }
    /// Empty when it was not given.
    Value argument(int index) const { return request().arguments.value(index); }
    /// Throws when there is none.
    Screen& opener() const;

    Mode mode() const { return m_mode; }
    bool isEditing() const { return m_mode == Mode::New || m_mode == Mode::Edit; }
    Row& record() { return *m_record; }
    const Row& record() const { return *m_record; }
    /// The lines that this screen is holding of a table; a child window edits them in place.
    virtual Lines& lines(const Table& table);
    /// What the screen's adjustment program is handed as `rows`, beside the record's fields as named values.
    virtual Rows programRows() { return {}; }

    /// Opens a window by name and waits for its answer.
    std::optional<Choice> ask(const QString& window, const Request& request = {});
    /// For a window that is made directly because it takes typed arguments: `Plan(satellite("plan"), total).run()`.
    Opening satellite(const QString& window, const Request& request = {});
    /// True for a registered window, and for no name.
    bool canOpen(const QString& window) const;

    /// Shows the window modally.
    std::optional<Choice> run();
    /// Closes the window with an answer, or without.
    void answer(Choice choice = {});
    void dismiss();

    /// Runs the work, shows what it throws, and refreshes. Every hook already runs inside this.
    bool perform(const std::function<void()>& work);
    /// Brings every control into line with the record and the mode.
    void refresh();
    /// The rows that the screen shows of other tables.
    RowCache& cache() const { return m_cache; }
    void onRefresh(std::function<void()> follow) { m_followers.push_back(std::move(follow)); }

    /// Without the checks of the field that has the focus.
    void focusOn(const Column& field);
    /// Turns to the page that it stands on.
    void showPageOf(QWidget& widget) const;
    /// Scrolls the body, where it scrolls, to bring the widget into sight.
    void showInBody(QWidget* widget) const;
    /// The user leaves the field being typed in; false when it refuses. Always true by touch.
    bool leaveInput() { return !m_focus || m_focus->leaveInput(); }
    /// As Enter and Shift+Tab do.
    void moveFocus(bool forward)
    {
        if (m_focus)
            m_focus->moveFocus(forward);
    }

    Input& input(const Column& field) const;
    Button& button(const QString& name) const;
    Grid& grid(int index = 0) const;
    const std::vector<Control*>& controls() const { return m_controls; }
    template <class Type>
    Type* firstControl(std::predicate<Type&> auto wanted) const
    {
        for (Control* control : m_controls) {
            if (auto* found = dynamic_cast<Type*>(control); found && wanted(*found))
                return found;
        }
        return nullptr;
    }
    bool isClosed() const { return m_isClosed; }
    bool isRefreshing() const { return m_isRefreshing; }

    /// The adjust button.
    void adjust();
    /// The adjust key of a screen without an adjust window: its own adjustment program in the editor, then compiled.
    /// `missing` comes before the path of a missing file; `compiling`, when given, is said before the compile.
    void editOwnProgram(const QString& missing = "欄位名稱及程式調整檔(", const QString& compiling = {});
    /// A row of the change log about this window.
    void log(const QString& key, const QString& command, const QString& mark = {}) const;

    // For the controls.
    void enlist(Control* control) { m_controls.push_back(control); }
    Input* activeInput() const { return m_focus ? m_focus->activeInput() : nullptr; }
    void setActiveInput(Input* input)
    {
        if (m_focus)
            m_focus->setActiveInput(input);
    }
    void focusSettled()
    {
        if (m_focus)
            m_focus->settle();
    }
    bool handleFunctionKey(const QKeyEvent* event) { return m_focus && m_focus->handleFunctionKey(event); }
    void showEditMenu(QWidget* editor, const QPoint& position, bool withShortcuts = false);
    virtual bool takesMainKey() const { return m_mode == Mode::New; }
    virtual void inputLeft(const Column& /*field*/) {}

protected:
    void setTitle(const QString& title) { setWindowTitle(title); }
    /// What the window shows. Where the window has less room than the body needs, the body scrolls, and the bar and
    /// the foot, when there are, stay in sight above and below it.
    void setBody(const Item& body, const std::optional<Item>& bar = std::nullopt,
                 const std::optional<Item>& foot = std::nullopt);
    /// The change log names the window so, where it differs from the title.
    void setLogCaption(const QString& caption) { m_logCaption = caption; }
    void setMode(Mode mode);
    /// A child window: it shows and edits its opener's unsaved record, in its opener's mode. Call it before setBody().
    void shareOpenersRecord();
    /// What one of F3 to F12 does. By default F3 and F4 press `savebtn` and `abortbtn`, and F5, F6 and F7 go to the
    /// first key field, the first grid and the first plain field.
    void bindKey(Qt::Key key, Hook action) { keys().bindKey(key, std::move(action)); }
    void jumpKey(Qt::Key key, const Column& field) { keys().jumpKey(key, field); }
    /// An entry of the window's right-click menu.
    void addShortcut(const QString& caption, Hook action) { m_shortcuts.emplace_back(caption, std::move(action)); }
    /// No screen colour, screen program or log entry.
    void skipOpeningSteps() { m_hasOpeningSteps = false; }
    /// Shown without a title bar, as a keyboard that stands over its opener's buttons.
    void hideTitleBar() { m_hasTitleBar = false; }

    /// The window is built and about to show. It may answer() or dismiss() at once.
    virtual void opened() {}
    /// Where the focus starts.
    virtual void takeFocus();
    /// The window frame, or Alt+F4, asks to close.
    virtual void closeRequested() { dismiss(); }

    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class Workspace;

    bool start();
    void settleAsDialog();
    /// Its size hints, as they will be once it is shown.
    void forgetHiddenFields();
    void keepTitleWhole();
    void place();
    void placeAt(QPoint corner);
    void placeBelowTheMenu();
    void standOverOpener();
    /// Whole on the display, at its own size and about where the user left it.
    void keepOnTheDisplay();
    /// The most that the window may take where it stands, its frame aside.
    QSize room() const;
    /// The workspace or the frame around the window has changed.
    void roomChanged();
    bool isPlacedOnTheDisplay() const;
    bool standsAlone() const;
    void followRoom();
    /// As large as the window would be and the room allows; Qt would stop at two thirds of the display.
    void fitRoom();
    FocusChain& keys();
    void putPictureNamesLast();

    Opening m_opening;
    Rights m_rights;
    Mode m_mode = Mode::Edit;
    QString m_logCaption;
    Row m_ownRecord;
    Row* m_record = &m_ownRecord;
    std::optional<Choice> m_answer;
    std::vector<Control*> m_controls;
    std::vector<std::function<void()>> m_followers;
    std::vector<std::pair<QString, Hook>> m_shortcuts;
    std::unique_ptr<FocusChain> m_focus;
    QScrollArea* m_body = nullptr;
    /// The window's inside as the program placed and sized it.
    Placings m_placings;
    bool m_isPlacedByUser = false;
    bool m_isFollowingDue = false;
    bool m_hasOpeningSteps = true;
    bool m_hasTitleBar = true;
    bool m_isStarted = false;
    bool m_isClosed = false;
    bool m_isRefreshing = false;
    mutable RowCache m_cache{[this]() -> Database& { return db(); }};
};

/// A small dialog stated as data. OK closes it with what `answer` gives; by default with the record.
struct Prompt {
    using Window = class PromptWindow;

    QString title;
    Item body;
    Callback<std::optional<Choice>, Row> answer;
};

class PromptWindow : public Screen {
public:
    PromptWindow(const Opening& opening, const Prompt& prompt);
};

} // namespace kevra
