#include "framework/forms/screen.h"

#include "framework/controls/input.h"
#include "framework/forms/screen_program.h"
#include "framework/forms/theme.h"
#include "framework/forms/workspace.h"
#include "platform/script.h"
#include "shell/change_log.h"

#include <QtWidgets>

namespace kevra {

namespace {

/// The window manager's title bar, which is not known before the window is shown.
constexpr int TitleBar = 32;
/// What a window manager's frame takes beside the inside of a window: its title bar above, its borders around.
constexpr QSize Frame(16, 40);

/// Where a window's inside may stand on a stage that must hold its frame too: below room for the title bar, and
/// above the frame's lower edge.
QRect insideRoom(const QRect& stage)
{
    return stage.adjusted(0, TitleBar, 0, TitleBar - Frame.height());
}

template <class Type>
Type& required(Type* control, const QString& name)
{
    if (!control)
        throw Error("視窗沒有此元件: " + name);
    return *control;
}

/// A window's body: it scrolls only where the window has less room than the least the body needs, and is otherwise
/// laid out as if it stood in the window itself.
class Body : public QScrollArea {
public:
    Body(QWidget* content, std::function<QSize()> room) : m_room(std::move(room))
    {
        setObjectName("body");
        // The keyboard goes from field to field; the area that holds them is no stop of its own.
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(content);
        viewport()->setAutoFillBackground(false);
        content->setAutoFillBackground(false);
        // As the content does, so that a dialog with nothing to show more of keeps its size.
        const Qt::Orientations grows = QWidgetItem(content).expandingDirections();
        setSizePolicy(grows & Qt::Horizontal ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                      grows & Qt::Vertical ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    }

    QSize sizeHint() const override { return withinRoom(widget()->sizeHint().expandedTo(widget()->minimumSizeHint())); }

    /// A field that shows or hides changes what the window needs, as it would were the body no area of its own.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
    QSize minimumSizeHint() const override { return withinRoom(widget()->minimumSizeHint()); }

    /// Whether what it holds has room across, with the bar that scrolls it down where it has none down.
    bool fitsAcross() const
    {
        const QSize least = widget()->minimumSizeHint();
        const QSize room = m_room();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        return least.width() + (least.height() > room.height() ? bar : 0) <= room.width();
    }

    /// From every fold one below the other, each in turn side by side where the body keeps room across, the outer
    /// ones first.
    void fitFolds()
    {
        QList<QWidget*> folds = widget()->findChildren<QWidget*>();
        folds.removeIf([](const QWidget* fold) { return !fold->property(FoldProperty).toBool(); });
        // The layouts above a fold keep what they knew of its size, a hidden page's even after it says that it
        // changed, until each is told.
        const auto turn = [this](QWidget* fold, QBoxLayout::Direction direction) {
            static_cast<QBoxLayout*>(fold->layout())->setDirection(direction);
            for (QWidget* above = fold; above != this; above = above->parentWidget()) {
                above->updateGeometry();
                if (above->layout())
                    above->layout()->invalidate();
            }
        };
        for (QWidget* fold : folds)
            turn(fold, QBoxLayout::TopToBottom);
        for (QWidget* fold : folds) {
            turn(fold, QBoxLayout::LeftToRight);
            if (!fitsAcross())
                turn(fold, QBoxLayout::TopToBottom);
        }
    }

private:
    /// Where the least does not fit one way, the bar that scrolls it takes room the other way.
    QSize withinRoom(QSize size) const
    {
        const QSize least = widget()->minimumSizeHint();
        const QSize room = m_room();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        if (least.width() > room.width())
            size.rheight() += bar;
        if (least.height() > room.height())
            size.rwidth() += bar;
        return size.boundedTo(room);
    }

    std::function<QSize()> m_room;
};

/// What stands above or below a body that scrolls: no wider than the room where it can do with less.
class Header : public QWidget {
public:
    Header(QWidget* content, std::function<QSize()> room) : m_room(std::move(room))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins({});
        layout->addWidget(content);
        setSizePolicy(content->sizePolicy());
    }

    QSize sizeHint() const override
    {
        QSize hint = QWidget::sizeHint();
        hint.setWidth(std::max(std::min(hint.width(), m_room().width()), minimumSizeHint().width()));
        return hint;
    }

private:
    std::function<QSize()> m_room;
};

Rights rightsOf(const Opening& opening)
{
    if (opening.request.cell)
        return opening.workspace.context().rights(*opening.request.cell);
    // Otherwise any print window would lead to the program editor.
    return Rights().with(Right::Adjust, !opening.opener || opening.opener->rights().allows(Right::Adjust));
}

} // namespace

Screen::Screen(const Opening& opening, Keyboard keyboard)
    : QDialog(opening.opener ? static_cast<QWidget*>(opening.opener) : &opening.workspace,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Messages(opening.workspace.context(), this), m_opening(opening), m_rights(rightsOf(opening))
{
    setObjectName(name());
    setAutoFillBackground(true);
    workspace().m_screens.push_back(this);
    if (keyboard == Keyboard::FocusChain)
        m_focus = std::make_unique<FocusChain>(*this);
    // Still at a place of the program's own, not where the user took it meanwhile.
    m_placings.askAgain = [this] {
        if (isPlacedOnTheDisplay() && geometry() != m_placings.latest() && m_placings.wasGiven(geometry()))
            setGeometry(m_placings.latest());
    };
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
    const auto readAnew = qScopeGuard([this] { m_cache.forget(); }); // the window may have changed what this one shows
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

void Screen::setBody(const Item& body, const std::optional<Item>& bar, const std::optional<Item>& foot)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    const auto inside = [this, layout] {
        const QMargins margins = layout->contentsMargins();
        return room() - QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    };
    QWidget* top = bar ? new Header(bar->build(*this), inside) : nullptr;
    if (top)
        layout->addWidget(top);
    // Built after the body, so that Tab reaches it last.
    QWidget* content = body.build(*this);
    QWidget* bottom = foot ? new Header(foot->build(*this), inside) : nullptr;
    m_body = new Body(content, [layout, top, bottom, inside] {
        QSize room = inside();
        for (const QWidget* edge : {top, bottom}) {
            if (edge)
                room.rheight() -= edge->sizeHint().height() + layout->spacing();
        }
        return room;
    });
    static_cast<Body*>(m_body)->fitFolds();
    const bool grows = m_body->sizePolicy().verticalPolicy() == QSizePolicy::Expanding;
    layout->addWidget(m_body, grows ? 1 : 0, grows ? Qt::Alignment() : Qt::AlignTop);
    if (bottom)
        layout->addWidget(bottom);
    putPictureNamesLast();
}

QPoint wholeWithin(const QRect& stage, QPoint corner, QSize size)
{
    return {std::clamp(corner.x(), stage.left(), std::max(stage.left(), stage.right() + 1 - size.width())),
            std::clamp(corner.y(), stage.top(), std::max(stage.top(), stage.bottom() + 1 - size.height()))};
}

QSize Screen::room() const
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        const int border = frame->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, frame);
        QStyleOptionTitleBar title;
        title.initFrom(frame);
        const int titleBar = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &title, frame);
        return workspace().room() - QSize(2 * border, titleBar + border);
    }
    // A window that takes the whole display is laid out on it as it stands: it has no more room to scroll into.
    if (windowState() & Qt::WindowFullScreen)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    // Below the program's menu, where placeBelowTheMenu() and standOverOpener() put it.
    QSize room = screen()->availableSize();
    if (workspace().isVisible())
        room = room.boundedTo(workspace().size());
    else if (const QWidget* main = workspace().window(); main->isVisible())
        room = room.boundedTo(main->size());
    return room - Frame;
}

void Screen::roomChanged()
{
    if (!m_body)
        return;
    static_cast<Body*>(m_body)->fitFolds();
    for (int index = 0; index < layout()->count(); ++index) {
        if (QWidget* part = layout()->itemAt(index)->widget())
            part->updateGeometry();
    }
    // And the frame around it, which keeps what it knew of the screen's least size until it is told.
    updateGeometry();
    // The window manager tells of the program's window in bursts, its late answers to earlier sizes among them: a
    // dialog follows the room once a burst is through, and asks it for one place rather than one for each size.
    if (standsAlone() && !std::exchange(m_isFollowingDue, true))
        QMetaObject::invokeMethod(this, &Screen::followRoom, Qt::QueuedConnection);
}

/// A window of its own that the program places, neither maximised nor on the whole display.
bool Screen::isPlacedOnTheDisplay() const
{
    return isWindow() && isVisible() && !(windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized));
}

/// A dialog over the program's window; a pop-up keeps its place beside what it was opened for.
bool Screen::standsAlone() const
{
    return isPlacedOnTheDisplay() && windowType() != Qt::Tool;
}

/// Takes the size and place that the dialog would take were it opened now, unless the user sized or moved it, and
/// then it stays as the user left it.
void Screen::followRoom()
{
    m_isFollowingDue = false;
    if (!standsAlone())
        return;
    m_isPlacedByUser = m_isPlacedByUser || m_placings.isElsewhere(geometry());
    if (m_isPlacedByUser) {
        keepOnTheDisplay();
    } else {
        fitRoom();
        place();
    }
    // Qt moves the dialog in silence where the window system has just said that it stands there.
    m_placings.give(geometry());
}

/// Where a dialog stands as it opens, and again as the room changes.
void Screen::place()
{
    if (request().at)
        placeAt(*request().at);
    else if (m_opening.opener)
        standOverOpener();
    else
        placeBelowTheMenu();
}

/// Centred on the window that opened it, and whole below the program's menu, title bar and all.
void Screen::standOverOpener()
{
    // Placed by its inside, which a window manager leaves where it is put, whatever frame it draws; the frame is
    // not known before the first showing, so a place worked out from it would not be the place it comes back to.
    const QWidget* below = workspace().isVisible() ? &workspace() : workspace().window();
    const QRect stage = insideRoom(QRect(below->mapToGlobal(QPoint()), below->size()));
    QRect inside({}, size());
    inside.moveCenter(m_opening.opener->window()->geometry().center());
    setGeometry({wholeWithin(stage, inside.topLeft(), inside.size()), inside.size()});
}

void Screen::keepOnTheDisplay()
{
    const QRect display = insideRoom(screen()->availableGeometry());
    const QSize size = this->size().boundedTo(display.size());
    const QRect inside(wholeWithin(display, geometry().topLeft(), size), size);
    if (inside != geometry())
        setGeometry(inside);
}

// What the program does to its window arrives at once and as its own; what the window manager does comes from
// outside, and on the way to the first showing passes through places of its own, so it is judged only once settled.
void Screen::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    if (!event->spontaneous())
        m_placings.give({geometry().topLeft(), m_placings.latest().size()});
}

void Screen::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!event->spontaneous())
        m_placings.give({m_placings.latest().topLeft(), size()});
}

void Screen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (isWindow())
        m_placings.listenTo(windowHandle());
}

void Screen::fitRoom()
{
    if (layout() && layout()->sizeConstraint() == QLayout::SetFixedSize)
        layout()->activate();
    else
        resize(sizeHint().boundedTo(room()));
}

void Screen::showInBody(QWidget* widget) const
{
    if (!m_body || !widget || !m_body->widget()->isAncestorOf(widget))
        return;
    // The whole field, where the area's own ensureWidgetVisible() would bring only a line edit's caret into sight.
    constexpr int Margin = 8;
    const QRect box(widget->mapTo(m_body->widget(), QPoint()), widget->size());
    m_body->ensureVisible(box.center().x(), box.center().y(), box.width() / 2 + Margin, box.height() / 2 + Margin);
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
    setActiveInput(nullptr);
}

void Screen::shareOpenersRecord()
{
    m_record = &opener().record();
    m_mode = opener().mode();
}

bool Screen::start()
{
    if (m_hasOpeningSteps) {
        QPalette colours;
        colours.setColor(QPalette::Window, theme::fromRgbNumber(settings().formRgb()));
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
        forgetHiddenFields();
        fitRoom();
        settleAsDialog();
        place();
        show();
        // Shown, its fonts and frame may have made it a little larger.
        place();
        if (!activeInput())
            takeFocus();
        if (!m_isClosed)
            exec();
    }
    return m_answer;
}

void Screen::forgetHiddenFields()
{
    // Until it is shown, nested layouts still count the fields that the first refresh has hidden.
    for (QWidget* child : findChildren<QWidget*>())
        child->updateGeometry();
}

void Screen::placeAt(QPoint corner)
{
    // Whole on the display, however near its edge the caller stands.
    const QRect display = screen()->availableGeometry();
    move(wholeWithin(display, corner, frameGeometry().size().expandedTo(sizeHint())));
}

void Screen::settleAsDialog()
{
    if (windowState() & Qt::WindowFullScreen)
        return;
    // Every dialog behaves alike: none is minimised, and one with nothing to show more of keeps its size, so that no
    // window manager offers to maximise it or draws a grip under it.
    const bool grows = layout() && (layout()->expandingDirections() & Qt::Vertical);
    if (!m_hasTitleBar) {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        if (layout())
            layout()->setSizeConstraint(QLayout::SetFixedSize);
        return;
    }
    setWindowFlags((windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
                   | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | (grows ? Qt::WindowMaximizeButtonHint : Qt::WindowFlags()));
    keepTitleWhole();
    if (layout() && !grows)
        layout()->setSizeConstraint(QLayout::SetFixedSize);
}

/// A dialog is at least as wide as the title bar needs to show its title whole, beside the frame's buttons.
void Screen::keepTitleWhole()
{
    QFont title = font();
    title.setBold(true);
    // The window manager's title font is its own: a size larger than ours is allowed for, and three buttons.
    if (title.pointSizeF() > 0)
        title.setPointSizeF(title.pointSizeF() * 1.2);
    else
        title.setPixelSize(title.pixelSize() * 6 / 5);
    constexpr int Buttons = 3 * 32;
    const int needed = QFontMetrics(title).horizontalAdvance(windowTitle()) + Buttons;
    // A layout of fixed size takes its width from what it holds.
    QLayout* outer = layout();
    QWidget* body = outer && outer->count() == 1 ? outer->itemAt(0)->widget() : nullptr;
    if (!body)
        return setMinimumWidth(std::max(minimumWidth(), needed));
    const QMargins margins = outer->contentsMargins();
    body->setMinimumWidth(std::max(body->minimumWidth(), needed - margins.left() - margins.right()));
}

/// A window that the menu or the desk opens stands in the room of the workspace, below the menu bar, with its title
/// bar; a window that another opens stays centred on that one.
void Screen::placeBelowTheMenu()
{
    if (m_opening.opener || (windowState() & Qt::WindowFullScreen) || !workspace().isVisible())
        return;
    const QRect stage = insideRoom(QRect(workspace().mapToGlobal(QPoint()), workspace().size()));
    const QSize size = this->size().boundedTo(room()).expandedTo(minimumSize());
    const QSize spare = (stage.size() - size).expandedTo({0, 0});
    // By its inside, as standOverOpener() places it.
    setGeometry({stage.topLeft() + QPoint(spare.width() / 2, spare.height() / 2), size});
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
    setActiveInput(nullptr);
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
    guarded([this] {
        // A control that cannot read what it shows, as while the server is away, leaves the others to show what
        // they hold now rather than what they showed before.
        std::exception_ptr failed;
        for (Control* control : m_controls) {
            try {
                control->refresh();
            } catch (...) {
                if (!failed)
                    failed = std::current_exception();
            }
        }
        for (const auto& follow : m_followers)
            follow();
        if (m_focus)
            m_focus->refreshed();
        if (failed)
            std::rethrow_exception(failed);
    });
}

FocusChain& Screen::keys()
{
    if (!m_focus)
        throw Error("觸控視窗沒有按鍵順序: " + name());
    return *m_focus;
}

void Screen::takeFocus()
{
    if (m_focus)
        m_focus->takeFocus();
    else
        setFocus();
}

void Screen::focusOn(const Column& field)
{
    if (m_focus)
        m_focus->focusOn(field);
}

void Screen::showPageOf(QWidget& widget) const
{
    for (QWidget* page = &widget; page->parentWidget(); page = page->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
            tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
    }
}

bool Screen::focusNextPrevChild(bool next)
{
    if (m_focus)
        m_focus->focusNextPrevChild(next);
    return true;
}

Input& Screen::input(const Column& field) const
{
    const auto bound = [&](Input& input) { return input.entry().column.is(field); };
    const auto editable = [&](Input& input) { return bound(input) && !input.entry().options.isReadOnly; };
    Input* found = firstControl<Input>(editable);
    return required(found ? found : firstControl<Input>(bound), field.label());
}

Button& Screen::button(const QString& buttonName) const
{
    return required(firstControl<Button>([&](Button& button) { return button.objectName() == buttonName; }),
                    buttonName);
}

Grid& Screen::grid(int index) const
{
    return required(firstControl<Grid>([&](Grid&) { return index-- == 0; }), "grid");
}

void Screen::keyPressEvent(QKeyEvent* event)
{
    // Unlike a QDialog it has no default button. Esc cancels a dialog, as on every desktop, through its own cancel or
    // exit button, so that whatever that button does on the way out is done.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && windowModality() != Qt::NonModal) {
        for (const char* name : {"cancel", "exitbtn"}) {
            Button* leave = firstControl<Button>([&](Button& button) {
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

void Screen::editOwnProgram(const QString& missing, const QString& compiling)
{
    const QString path = context().home.program("scr_" + name());
    if (!QFile::exists(path))
        throw Refusal(missing + path + "),不存在");
    ask("prgedit", {.arguments = {path}});
    inform(compiling.isEmpty() ? "按確定編譯程式" + path : compiling);
    try {
        checkSyntax(path);
    } catch (const ScriptError& error) {
        warn("程式" + path + "編寫錯誤,請修正", error.message());
    }
}

void Screen::log(const QString& key, const QString& command, const QString& mark) const
{
    insertlog(context(), m_logCaption.isEmpty() ? windowTitle() : m_logCaption, key, command, mark);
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
