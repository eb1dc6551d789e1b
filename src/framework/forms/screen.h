#pragma once

#include "framework/forms/layout.h"
#include "framework/forms/messages.h"
#include "framework/forms/opening.h"
#include "shell/context.h"

#include <QDialog>

namespace kevra {

class Input;

enum class Mode { New = 1, Browse = 2, Edit = 3, Delete = 4, Undo = 7 };

/// The base of every window: a record, a mode, the user's rights, and controls that follow all three.
/// A plain Screen is a dialog in edit mode whose record grows a column for each of its fields.
class Screen : public QDialog, public Messages {
public:
    explicit Screen(const Opening& opening);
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
    /// The first row of the query, read once for all the fields and lines that show it until the next refresh or
    /// the next reading of a list: several shown fields of one customer, the contract line of each issue line.
    std::optional<Row> remembered(const Query& query) const;
    bool remembers(const Query& query) const;
    /// For a caller that has read the rows of many such queries at once.
    void remember(const Query& query, std::optional<Row> row) const;
    /// The same for the first row whose key has the value.
    std::optional<Row> rememberedRow(const Column& key, const Value& value) const;
    /// Reads the rows of all these values that are not remembered yet in one query, as for the lines of a grid.
    void rememberRows(const Column& key, const std::vector<Value>& values) const;
    void forgetRemembered() const
    {
        m_remembered.clear();
        m_rememberedRows.clear();
    }
    void onRefresh(std::function<void()> follow) { m_followers.push_back(std::move(follow)); }

    /// Without the checks of the field that has the focus.
    void focusOn(const Column& field);
    /// Turns to the page that it stands on.
    void showPageOf(QWidget& widget) const;
    /// The user leaves the field being typed in; false when it refuses.
    bool leaveInput();
    /// As Enter and Shift+Tab do.
    void moveFocus(bool forward);

    Input& input(const Column& field) const;
    Button& button(const QString& name) const;
    Grid& grid(int index = 0) const;
    const std::vector<Control*>& controls() const { return m_controls; }

    /// The adjust button.
    void adjust();
    /// A row of the change log about this window.
    void log(const QString& key, const QString& command) const;

    // For the controls.
    void enlist(Control* control) { m_controls.push_back(control); }
    Input* activeInput() const { return m_activeInput; }
    void setActiveInput(Input* input) { m_activeInput = input; }
    void focusSettled() { m_settledFocus = focusWidget(); }
    bool handleFunctionKey(const QKeyEvent* event);
    void showEditMenu(QWidget* editor, const QPoint& position, bool withShortcuts = false);
    virtual bool takesMainKey() const { return m_mode == Mode::New; }
    virtual void inputLeft(const Column& /*field*/) {}

protected:
    void setTitle(const QString& title) { setWindowTitle(title); }
    void setBody(const Item& body);
    void setMode(Mode mode);
    /// A child window: it shows and edits its opener's unsaved record, in its opener's mode. Call it before setBody().
    void shareOpenersRecord();
    /// What one of F3 to F12 does. By default F3 and F4 press `savebtn` and `abortbtn`, and F5, F6 and F7 go to the
    /// first key field, the first grid and the first plain field.
    void bindKey(Qt::Key key, Hook action) { m_keys[key] = std::move(action); }
    void jumpKey(Qt::Key key, const Column& field);
    /// An entry of the window's right-click menu.
    void addShortcut(const QString& caption, Hook action) { m_shortcuts.emplace_back(caption, std::move(action)); }
    /// No screen colour, screen program or log entry.
    void skipOpeningSteps() { m_hasOpeningSteps = false; }

    /// The window is built and about to show. It may answer() or dismiss() at once.
    virtual void opened() {}
    /// Where the focus starts.
    virtual void takeFocus();
    /// The window frame, or Alt+F4, asks to close.
    virtual void closeRequested() { dismiss(); }

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class Workspace;

    bool start();
    void followFocus();
    void jumpTo(FocusStop* stop);
    void focusNeighbour(QWidget* from, bool forward);
    void putPictureNamesLast();
    FocusStop* defaultTarget(int key) const;

    Opening m_opening;
    Rights m_rights;
    Mode m_mode = Mode::Edit;
    Row m_ownRecord;
    Row* m_record = &m_ownRecord;
    std::optional<Choice> m_answer;
    std::vector<Control*> m_controls;
    std::vector<std::function<void()>> m_followers;
    std::map<int, Hook> m_keys;
    std::vector<std::pair<QString, Hook>> m_shortcuts;
    Input* m_activeInput = nullptr;
    const QWidget* m_settledFocus = nullptr;
    bool m_hasOpeningSteps = true;
    bool m_isStarted = false;
    bool m_isClosed = false;
    bool m_isLeaving = false;
    bool m_isRefreshing = false;
    mutable std::map<std::pair<QString, QStringList>, std::optional<Row>> m_remembered;
    mutable std::map<std::tuple<const Table*, std::string_view, Value>, std::optional<Row>> m_rememberedRows;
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
