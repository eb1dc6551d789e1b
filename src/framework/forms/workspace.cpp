#include "framework/forms/workspace.h"

#include "framework/forms/screen.h"
#include "framework/forms/user_action.h"

#include <QtWidgets>

namespace kevra {

namespace {

bool opensModally(const Registration& registration, const Request& request)
{
    return registration.isModal && !(registration.isModelessFor && registration.isModelessFor(request));
}

/// The place and size that the user gave a frame by moving or sizing it, which it keeps.
constexpr char PlacedByUser[] = "placedByUser";

} // namespace

Workspace::Workspace(Context& context, const Registry& registry, QWidget* parent)
    : QMdiArea(parent), Messages(context, this), m_context(context), m_registry(registry)
{
    rememberUserActions();
    setBackground(palette().window());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

Workspace::~Workspace()
{
    // While the list they strike themselves from is still there.
    qDeleteAll(subWindowList());
    delete m_backdrop;
}

void Workspace::open(const QString& name, const Request& request)
{
    const Registration* registration = m_registry.find(name);
    if (Screen* screen = find(name)) {
        setActiveSubWindow(qobject_cast<QMdiSubWindow*>(screen->parentWidget()));
    } else if (registration && opensModally(*registration, request)) {
        ask(name, request);
    } else if (std::unique_ptr<Screen> created = create(name, request, nullptr); created && created->start()) {
        embed(created.release());
    }
}

std::optional<Choice> Workspace::ask(const QString& name, const Request& request, Screen* opener)
{
    const std::unique_ptr<Screen> screen = create(name, request, opener);
    return screen ? screen->run() : std::nullopt;
}

Screen* Workspace::popUp(const QString& name, const Request& request, QPoint place)
{
    std::unique_ptr<Screen> created = create(name, request, nullptr);
    if (!created || !created->start())
        return nullptr;
    Screen* screen = created.release();
    screen->setParent(window(), Qt::Tool | Qt::FramelessWindowHint);
    connect(screen, &QDialog::finished, this, [this, screen] {
        std::erase(m_screens, screen);
        screen->deleteLater();
    });
    screen->adjustSize();
    screen->move(place);
    // A window modal to the main window would hold it back; as that one's own, it is not held.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->windowHandle()) {
        screen->winId();
        screen->windowHandle()->setTransientParent(modal->windowHandle());
    }
    screen->show();
    screen->raise();
    return screen;
}

Screen* Workspace::find(const QString& name) const
{
    const auto found = std::find_if(m_screens.rbegin(), m_screens.rend(),
                                    [&](const Screen* screen) { return screen->name() == name; });
    return found == m_screens.rend() ? nullptr : *found;
}

std::unique_ptr<Screen> Workspace::create(const QString& name, const Request& request, Screen* opener)
{
    std::unique_ptr<Screen> screen;
    const Messages& messages = opener ? static_cast<const Messages&>(*opener) : *this;
    messages.guarded([&] {
        const Registration* registration = m_registry.find(name);
        if (request.cell && !m_context.rights(*request.cell).allows(Right::Access)) {
            if (registration && registration->denied)
                registration->denied(*this);
            throw Refusal("使用權限不足,不可使用此功能");
        }
        if (!registration)
            throw Error("本系統沒有此視窗: " + name);
        m_context.refreshToday();
        screen = registration->create({*this, name, opener, request});
    });
    return screen;
}

void Workspace::embed(Screen* screen)
{
    screen->setWindowFlags(Qt::Widget);
    QMdiSubWindow* frame = addSubWindow(screen, Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    frame->setSystemMenu(nullptr);
    frame->installEventFilter(this);
    screen->forgetHiddenFields();
    screen->roomChanged();
    connect(screen, &QDialog::finished, frame, [this, frame, screen] {
        std::erase(m_screens, screen);
        frame->hide();
        frame->deleteLater();
    });

    fit(frame);
    frame->show();
    setActiveSubWindow(frame);
    screen->takeFocus();
}

void Workspace::fit(QMdiSubWindow* frame)
{
    const QSize room = this->room();
    QSize size = frame->sizeHint().boundedTo(room).expandedTo(frame->minimumSizeHint());
    // A screen that all but fills the room fills it, so that no sliver of the desk shows beside it.
    if (room.height() - size.height() < room.height() / 8)
        size.setHeight(room.height());
    if (room.width() - size.width() < room.width() / 8)
        size.setWidth(room.width());
    // Each further screen stands a little aside, so that the titles behind it stay in reach.
    const int aside = 28 * int(subWindowList().indexOf(frame));
    const QSize spare = (room - size).expandedTo({0, 0});
    const QScopedValueRollback placing(m_placing, true);
    frame->setGeometry({QPoint(std::min(spare.width() / 2 + aside, spare.width()),
                               std::min(spare.height() / 3 + aside, spare.height())),
                        size});
}

void Workspace::keepInRoom(QMdiSubWindow* frame)
{
    const QSize room = this->room();
    // Fitted from what the user gave, not from what an earlier narrowing left of it, so that it comes back whole.
    QRect place = frame->property(PlacedByUser).toRect();
    place.setSize(place.size().boundedTo(room).expandedTo(frame->minimumSizeHint()));
    place.moveTo(wholeWithin(QRect({}, room), place.topLeft(), place.size()));
    const QScopedValueRollback placing(m_placing, true);
    frame->setGeometry(place);
}

bool Workspace::eventFilter(QObject* watched, QEvent* event)
{
    // A frame has no menu to move it by keys, so it moves under a held button only as the user drags it.
    const bool changes = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(watched);
        frame && changes && frame->isVisible() && !m_placing && QGuiApplication::mouseButtons() != Qt::NoButton)
        frame->setProperty(PlacedByUser, frame->geometry());
    return QMdiArea::eventFilter(watched, event);
}

void Workspace::setBackdrop(QWidget* backdrop)
{
    delete std::exchange(m_backdrop, backdrop);
    if (!backdrop)
        return;
    backdrop->setParent(viewport(), Qt::Widget);
    if (auto* screen = dynamic_cast<Screen*>(backdrop))
        screen->start();
    backdrop->setGeometry(viewport()->rect());
    backdrop->lower();
    backdrop->show();
}

void Workspace::resizeEvent(QResizeEvent* event)
{
    QMdiArea::resizeEvent(event);
    if (m_backdrop)
        m_backdrop->setGeometry(viewport()->rect());
    // A scroll bar that comes or goes resizes only the viewport, and leaves the room as it was.
    if (size() == std::exchange(m_laidOutFor, size()))
        return;
    for (Screen* screen : m_screens)
        screen->roomChanged();
    // Laid out anew in the new room, as if each had been opened in it, unless the user placed it.
    for (QMdiSubWindow* frame : subWindowList()) {
        if (frame->isVisible() && frame->property(PlacedByUser).isValid())
            keepInRoom(frame);
        else if (frame->isVisible())
            fit(frame);
    }
}

} // namespace kevra
