#include "framework/forms/screen.h"

#include "framework/controls/input.h"
#include "framework/forms/screen_program.h"
#include "framework/forms/workspace.h"
#include "shell/change_log.h"

#include <QtWidgets>

#include <set>

namespace kevra {

namespace {

template <class Type>
Type* enclosing(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (auto* found = dynamic_cast<Type*>(widget))
            return found;
        if (qobject_cast<QDialog*>(widget))
            break;
    }
    return nullptr;
}

/// The grid for one of its cells.
FocusStop* stopAround(QWidget* widget)
{
    Grid* grid = enclosing<Grid>(widget);
    return grid ? static_cast<FocusStop*>(grid) : enclosing<FocusStop>(widget);
}

template <class Type>
Type* firstOf(const std::vector<Control*>& controls, std::predicate<Type&> auto wanted)
{
    for (Control* control : controls) {
        if (auto* found = dynamic_cast<Type*>(control); found && wanted(*found))
            return found;
    }
    return nullptr;
}

template <class Type>
Type& required(Type* control, const QString& name)
{
    if (!control)
        throw Error("視窗沒有此元件: " + name);
    return *control;
}

void turnPagesTo(QWidget* widget)
{
    for (; widget->parentWidget(); widget = widget->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(widget->parentWidget()->parentWidget());
            tabs && tabs->indexOf(widget) >= 0)
            tabs->setCurrentWidget(widget);
    }
}

/// A read-only field that a jump key may stop at during an entry, for Enter to go on from there.
bool isBookmark(const Screen& screen, const Input& input)
{
    return screen.isEditing() && input.entry().options.isReadOnly && !input.isHidden();
}

Rights rightsOf(const Opening& opening)
{
    if (opening.request.cell)
        return opening.workspace.context().rights(*opening.request.cell);
    // Otherwise any print window would lead to the program editor.
    return Rights().with(Right::Adjust, !opening.opener || opening.opener->rights().allows(Right::Adjust));
}

} // namespace

Screen::Screen(const Opening& opening)
    : QDialog(opening.opener ? static_cast<QWidget*>(opening.opener) : &opening.workspace,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Messages(opening.workspace.context(), this), m_opening(opening), m_rights(rightsOf(opening))
{
    setObjectName(name());
    setAutoFillBackground(true);
    workspace().m_screens.push_back(this);
    // Later, not inside the click that moved the focus: leaving a field may show a message.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (enclosing<Screen>(now) == this)
            QTimer::singleShot(0, this, &Screen::followFocus);
    });
}

Screen::~Screen()
{
    m_isClosed = true;
    disconnect(qApp, nullptr, this, nullptr);
    std::erase(workspace().m_screens, this);
    // The controls hold on to this object, so they go first.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

Context& Screen::context() const
{
    return workspace().context();
}

Screen& Screen::opener() const
{
    return required(m_opening.opener, "opener");
}

Lines& Screen::lines(const Table& table)
{
    return opener().lines(table);
}

std::optional<Choice> Screen::ask(const QString& window, const Request& request)
{
    return workspace().ask(window, request, this);
}

Opening Screen::satellite(const QString& window, const Request& request)
{
    return {workspace(), window, this, request};
}

bool Screen::canOpen(const QString& window) const
{
    return window.isEmpty() || workspace().registry().find(window);
}

void Screen::setBody(const Item& body)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(body.build(*this));
    putPictureNamesLast();
}

/// A picture's file name belongs to the picture beside the form: Enter reaches it once the form's fields are done,
/// so that what is typed for the next field down never becomes a picture's path.
void Screen::putPictureNamesLast()
{
    std::vector<QWidget*> names;
    for (Control* control : m_controls) {
        if (auto* input = dynamic_cast<Input*>(control); input && input->entry().options.isPictureName)
            names.push_back(input->editor());
    }
    if (names.empty())
        return;
    const auto isName = [&](QWidget* widget) {
        return std::ranges::any_of(names, [&](QWidget* name) { return name == widget || name->isAncestorOf(widget); });
    };
    QWidget* last = nullptr;
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
        if (isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && !isName(widget))
            last = widget;
    }
    for (QWidget* name : names) {
        if (last)
            QWidget::setTabOrder(last, name);
        last = name;
    }
}

void Screen::setMode(Mode mode)
{
    m_mode = mode;
    m_activeInput = nullptr;
}

void Screen::shareOpenersRecord()
{
    m_record = &opener().record();
    m_mode = opener().mode();
}

bool Screen::start()
{
    if (m_hasOpeningSteps) {
        const quint32 rgb = settings().formRgb();
        QPalette colours;
        colours.setColor(QPalette::Window, QColor(rgb & 0xff, rgb >> 8 & 0xff, rgb >> 16 & 0xff));
        setPalette(colours);
        runScreenProgram(*this);
        guarded([this] { log(localized("進入處理", "Enter ther form"), "Form1"); });
    }
    m_isStarted = true;
    return perform([this] { opened(); }) && !m_isClosed;
}

std::optional<Choice> Screen::run()
{
    if (start()) {
        setWindowModality(Qt::WindowModal);
        // Until it is shown, nested layouts still count the fields that the first refresh has hidden.
        for (QWidget* child : findChildren<QWidget*>())
            child->updateGeometry();
        // Qt would stop at two thirds of the display.
        resize(sizeHint().boundedTo(screen()->availableSize() - QSize(16, 40)));
        show();
        if (!m_activeInput)
            takeFocus();
        if (!m_isClosed)
            exec();
    }
    return m_answer;
}

void Screen::answer(Choice choice)
{
    m_answer = std::move(choice);
    dismiss();
}

void Screen::dismiss()
{
    if (std::exchange(m_isClosed, true))
        return;
    m_activeInput = nullptr;
    done(m_answer ? Accepted : Rejected);
}

bool Screen::perform(const std::function<void()>& work)
{
    const bool done = guarded(work);
    refresh();
    return done;
}

void Screen::refresh()
{
    if (!m_isStarted || m_isClosed || m_isRefreshing)
        return;
    const QScopedValueRollback refreshing(m_isRefreshing, true);
    forgetRemembered();
    guarded([this] {
        for (Control* control : m_controls)
            control->refresh();
        for (const auto& follow : m_followers)
            follow();
        if (m_activeInput && !m_activeInput->acceptsFocus())
            m_activeInput = nullptr;
        if (const Input* focused = enclosing<Input>(focusWidget());
            focused && !focused->acceptsFocus() && !isBookmark(*this, *focused))
            setFocus();
    });
}

namespace {

std::pair<QString, QStringList> rememberedAs(const Query& query)
{
    const Expr statement = query.limit(1).statement();
    QStringList parameters;
    for (const Value& parameter : statement.parameters())
        parameters << parameter.text();
    return {statement.sql(), parameters};
}

} // namespace

bool Screen::remembers(const Query& query) const
{
    return m_remembered.contains(rememberedAs(query));
}

void Screen::remember(const Query& query, std::optional<Row> row) const
{
    m_remembered.insert_or_assign(rememberedAs(query), std::move(row));
}

std::optional<Row> Screen::remembered(const Query& query) const
{
    const auto [place, isNew] = m_remembered.try_emplace(rememberedAs(query));
    if (isNew) {
        try {
            place->second = db().first(query);
        } catch (...) {
            m_remembered.erase(place);
            throw;
        }
    }
    return place->second;
}

namespace {

/// As a condition's parameter holds it, so that values match here as they do in SQL.
Value asParameter(const Value& value)
{
    return value.isText() ? textField("value").kept(value) : value;
}

} // namespace

std::optional<Row> Screen::rememberedRow(const Column& key, const Value& value) const
{
    const auto place = m_rememberedRows.find({key.table, key.name, asParameter(value)});
    if (place != m_rememberedRows.end())
        return place->second;
    const std::optional<Row> row = db().first(from(*key.table).where(key == value));
    m_rememberedRows.try_emplace({key.table, key.name, asParameter(value)}, row);
    return row;
}

void Screen::rememberRows(const Column& key, const std::vector<Value>& values) const
{
    constexpr size_t MostInQuery = 500;
    std::set<Value> wanted;
    for (const Value& value : values) {
        if (wanted.size() < MostInQuery && !m_rememberedRows.contains({key.table, key.name, asParameter(value)}))
            wanted.insert(asParameter(value));
    }
    if (wanted.empty())
        return;
    std::map<Value, Row> found;
    for (Row& row : db().rows(from(*key.table).where(isOneOf(key, {wanted.begin(), wanted.end()})))) {
        const Value value = row.value(key);
        found.try_emplace(value, std::move(row)); // the first in stored order, as rememberedRow() reads it
    }
    for (const Value& value : wanted) {
        const auto row = found.find(value);
        m_rememberedRows.try_emplace({key.table, key.name, value},
                                     row == found.end() ? std::nullopt : std::optional<Row>(row->second));
    }
}

void Screen::takeFocus()
{
    setFocus();
    refresh();
    const auto usable = [this](FocusStop& stop) {
        return stop.acceptsFocus() && dynamic_cast<QWidget&>(stop).isVisibleTo(this);
    };
    if (m_activeInput)
        m_activeInput->enter();
    else if (FocusStop* first = firstOf<FocusStop>(m_controls, usable))
        first->enter();
    else if (auto* list = findChild<QAbstractItemView*>(); list && list->isVisibleTo(this))
        list->setFocus();
    focusSettled();
}

void Screen::focusOn(const Column& field)
{
    m_activeInput = nullptr;
    refresh();
    jumpTo(&input(field));
}

void Screen::showPageOf(QWidget& widget) const
{
    turnPagesTo(&widget);
}

void Screen::jumpTo(FocusStop* stop)
{
    if (!stop || !stop->acceptsFocus() || !leaveInput())
        return;
    turnPagesTo(dynamic_cast<QWidget*>(stop));
    stop->enter();
    focusSettled();
}

void Screen::jumpKey(Qt::Key key, const Column& field)
{
    bindKey(key, [this, field] {
        Input& target = input(field);
        if (!isBookmark(*this, target))
            return jumpTo(&target);
        if (leaveInput()) {
            target.editor()->setFocus();
            focusSettled();
        }
    });
}

bool Screen::leaveInput()
{
    // Words still being composed belong to the field that is checked.
    if (enclosing<Screen>(QApplication::focusWidget()) == this)
        QGuiApplication::inputMethod()->commit();
    if (!m_activeInput || m_isLeaving)
        return true;
    bool left = false;
    {
        const QScopedValueRollback leaving(m_isLeaving, true);
        left = m_activeInput->leave();
    }
    refresh();
    return left && !m_isClosed;
}

void Screen::moveFocus(bool forward)
{
    QWidget* from = focusWidget() ? focusWidget() : this;
    // A leaving rule that put the focus somewhere has the last word.
    if (leaveInput() && !m_activeInput)
        focusNeighbour(from, forward);
}

void Screen::focusNeighbour(QWidget* from, bool forward)
{
    const FocusStop* left = stopAround(from);
    const auto step = forward ? &QWidget::nextInFocusChain : &QWidget::previousInFocusChain;
    for (QWidget* widget = (from->*step)(); widget != from; widget = (widget->*step)()) {
        if (enclosing<Screen>(widget) != this || !(widget->focusPolicy() & Qt::TabFocus) || !widget->isEnabled()
            || !widget->isVisibleTo(this) || widget->window() != window())
            continue;
        FocusStop* stop = stopAround(widget);
        if (stop && (stop == left || !stop->acceptsFocus()))
            continue;
        if (stop)
            stop->enter();
        else
            widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        refresh();
        return focusSettled();
    }
}

bool Screen::focusNextPrevChild(bool next)
{
    // Qt also comes here when the focused widget is hidden or disabled, which is no move of the user's.
    if (m_isRefreshing || m_isClosed || (focusWidget() && !focusWidget()->isVisibleTo(this)))
        setFocus();
    else
        moveFocus(next);
    return true;
}

/// Catches up with a focus that the mouse has moved.
void Screen::followFocus()
{
    QWidget* now = focusWidget();
    if (now == m_settledFocus || m_isLeaving || m_isClosed || enclosing<Screen>(now) != this)
        return;
    Input* input = enclosing<Input>(now);
    if (!input || input != m_activeInput) {
        if (now != this && leaveInput() && !m_activeInput && input && input->acceptsFocus())
            input->enter();
    }
    focusSettled();
}

Input& Screen::input(const Column& field) const
{
    const auto bound = [&](Input& input) { return input.entry().column.is(field); };
    const auto editable = [&](Input& input) { return bound(input) && !input.entry().options.isReadOnly; };
    Input* found = firstOf<Input>(m_controls, editable);
    return required(found ? found : firstOf<Input>(m_controls, bound), field.label());
}

Button& Screen::button(const QString& buttonName) const
{
    return required(firstOf<Button>(m_controls, [&](Button& button) { return button.objectName() == buttonName; }),
                    buttonName);
}

Grid& Screen::grid(int index) const
{
    return required(firstOf<Grid>(m_controls, [&](Grid&) { return index-- == 0; }), "grid");
}

FocusStop* Screen::defaultTarget(int key) const
{
    if (key == Qt::Key_F6)
        return firstOf<Grid>(m_controls, [this](Grid& grid) { return grid.isVisibleTo(this); });
    return firstOf<Input>(m_controls, [key](Input& input) {
        const Entry::Options& options = input.entry().options;
        return key == Qt::Key_F5 ? options.isKey : key == Qt::Key_F7 && !options.isKey && !options.isReadOnly;
    });
}

bool Screen::handleFunctionKey(const QKeyEvent* event)
{
    const int key = event->key();
    if (key < Qt::Key_F3 || key > Qt::Key_F12 || event->modifiers())
        return false;
    if (const auto bound = m_keys.find(key); bound != m_keys.end()) {
        perform([&] { bound->second(*this, record()); });
    } else if (key == Qt::Key_F3 || key == Qt::Key_F4) {
        const char* wanted = key == Qt::Key_F3 ? "savebtn" : "abortbtn";
        if (auto* found = firstOf<Button>(m_controls, [&](Button& button) { return button.objectName() == wanted; }))
            found->click();
    } else {
        jumpTo(defaultTarget(key));
    }
    return true;
}

void Screen::keyPressEvent(QKeyEvent* event)
{
    // Unlike a QDialog it has no default button. Esc cancels a dialog, as on every desktop, through its own cancel or
    // exit button, so that whatever that button does on the way out is done.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && windowModality() != Qt::NonModal) {
        for (const char* name : {"cancel", "exitbtn"}) {
            Button* leave = firstOf<Button>(m_controls, [&](Button& button) {
                return button.objectName() == QLatin1String(name) && button.isVisible() && button.isEnabled();
            });
            if (leave)
                return leave->click();
        }
    }
    if (!handleFunctionKey(event) && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        moveFocus(true);
}

void Screen::closeEvent(QCloseEvent* event)
{
    if (!m_isClosed)
        perform([this] { closeRequested(); });
    event->setAccepted(m_isClosed);
}

void Screen::contextMenuEvent(QContextMenuEvent* event)
{
    showEditMenu(focusWidget(), event->globalPos(), true);
}

void Screen::showEditMenu(QWidget* editor, const QPoint& position, bool withShortcuts)
{
    struct Operation {
        const char* chinese;
        const char* english;
        Qt::Key key;
    };
    QMenu menu(this);
    for (const Operation& operation : {Operation{"剪  下", "Cut", Qt::Key_X},
                                       {"複  製", "Copy", Qt::Key_C},
                                       {"貼 上", "Paste", Qt::Key_V},
                                       {"全 選", "Select all", Qt::Key_A}}) {
        // As a key, so that each kind of editor applies its own limits.
        menu.addAction(localized(operation.chinese, operation.english),
                       [editor, key = operation.key] {
                           QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
                           QCoreApplication::sendEvent(editor, &press);
                       })
            ->setEnabled(editor);
    }
    if (withShortcuts && !m_shortcuts.empty()) {
        menu.addSeparator();
        for (const auto& [caption, action] : m_shortcuts)
            menu.addAction(caption, [this, action = action] { perform([&] { action(*this, record()); }); });
    }
    menu.exec(position);
}

void Screen::adjust()
{
    const QString own = "scr_" + name();
    ask(canOpen(own) ? own : "scr_stdadj", {.arguments = {name()}});
}

void Screen::log(const QString& key, const QString& command) const
{
    insertlog(context(), windowTitle(), key, command);
}

PromptWindow::PromptWindow(const Opening& opening, const Prompt& prompt) : Screen(opening)
{
    setTitle(prompt.title);
    setBody(Stack{Card(prompt.body), okCancel([this, result = prompt.answer] {
                      const std::optional<Choice> choice = result ? result(*this, record()) : Choice{{}, record()};
                      choice ? answer(*choice) : dismiss();
                  })});
}

} // namespace kevra
