#include "driver/window_manager.h"

#include "driver/event_loop.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace kevra {

namespace {

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

/// A question answered by a change of a property of a window of the driver's own, which the program hears in turn
/// with every event that the server sent it before. Asked on the program's own connection, behind whatever the
/// program asked before.
class PropertyQuestion : public QAbstractNativeEventFilter {
public:
    PropertyQuestion(xcb_connection_t* connection, const char* answer)
        : m_connection(connection), m_answer(atomNamed(connection, answer))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        m_root = screen->root;
        m_window = xcb_generate_id(connection);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, m_window, m_root, -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_flush(connection);
        qApp->installNativeEventFilter(this);
    }

    void ask()
    {
        put(++m_asked);
        xcb_flush(m_connection);
    }
    bool isAnswered() const { return m_answered >= m_asked; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window != m_window || change->atom != m_answer)
            return false;
        ++m_answered;
        return true;
    }

protected:
    /// Sends the question that many.
    virtual void put(int number) = 0;

    xcb_connection_t* m_connection;
    xcb_atom_t m_answer;
    xcb_window_t m_root{};
    xcb_window_t m_window{};

private:
    int m_asked = 0;
    int m_answered = 0;
};

/// A question that a window manager answers in turn with the rest: the frame a window not yet shown would get. It
/// answers by setting a property of that window, once it has handled every request that reached it before.
class FrameQuestion : public PropertyQuestion {
public:
    explicit FrameQuestion(xcb_connection_t* connection)
        : PropertyQuestion(connection, "_NET_FRAME_EXTENTS"), m_ask(atomNamed(connection, "_NET_REQUEST_FRAME_EXTENTS"))
    {
    }

private:
    void put(int) override
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = m_window;
        message.type = m_ask;
        xcb_send_event(m_connection, false, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    }

    xcb_atom_t m_ask;
};

/// A question that the display server answers itself: a property of the driver's window, changed. It answers while
/// the window manager is held too.
class ServerQuestion : public PropertyQuestion {
public:
    explicit ServerQuestion(xcb_connection_t* connection) : PropertyQuestion(connection, "_KEVRA_DISPLAY_ANSWER") {}

private:
    void put(int number) override
    {
        const auto value = uint32_t(number);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, m_answer, XCB_ATOM_CARDINAL, 32, 1, &value);
    }
};

} // namespace

xcb_connection_t* displayConnection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return QGuiApplication::platformName() == "xcb" && x11 ? x11->connection() : nullptr;
}

bool windowManagerCaughtUp(std::chrono::milliseconds limit)
{
    xcb_connection_t* connection = displayConnection();
    if (!connection)
        return true;
    static FrameQuestion question(connection);
    question.ask();
    if (!awaitDisplay([] { return question.isAnswered(); }, limit))
        return false;
    // The answers before it are in; the program takes them in as it runs on.
    act([] {});
    return true;
}

bool windowManagerFocuses(QWidget* window)
{
    xcb_connection_t* connection = displayConnection();
    if (!connection)
        return false;
    const auto target = xcb_window_t(window->winId());
    xcb_get_input_focus_reply_t* focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const bool already = focus && focus->focus == target;
    std::free(focus);
    if (already)
        return true;

    /// The window's own FocusIn, which the program has whatever it does with it next.
    struct FocusSeen : QObject {
        bool seen = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            seen = seen || event->type() == QEvent::FocusIn;
            return false;
        }
    } focusIn;
    QWindow* handle = window->windowHandle();
    handle->installEventFilter(&focusIn);
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, target, XCB_CURRENT_TIME);
    xcb_flush(connection);
    const bool taken = awaitDisplay([&] { return focusIn.seen; });
    handle->removeEventFilter(&focusIn);
    if (!taken)
        throw std::runtime_error("the program did not take in the focus that the window system gave it");
    act([] {});
    return true;
}

WindowManagerHeld::WindowManagerHeld()
{
    // Grabbed on the program's own connection, the server goes on with the program's requests only.
    if (xcb_connection_t* connection = displayConnection()) {
        xcb_grab_server(connection);
        xcb_flush(connection);
    }
}

WindowManagerHeld::~WindowManagerHeld()
{
    if (xcb_connection_t* connection = displayConnection()) {
        xcb_ungrab_server(connection);
        xcb_flush(connection);
    }
}

void displayCaughtUp()
{
    xcb_connection_t* connection = displayConnection();
    if (!connection)
        return;
    static ServerQuestion question(connection);
    question.ask();
    actUntil([] { return question.isAnswered(); }, "the display server did not answer");
}

} // namespace kevra
