/*
 * Shows messages over a window and turns the button pressed into an Answer. Both msgbox() forms
 * end in one path, which first removes the previous note and then either lays a StatusNote over
 * the window or runs a modal box styled by kind. guarded() runs work, turns what it catches into
 * such a message, and logs failures that are not refusals. Its outage flag is static, so all
 * Messages objects share it.
 */
#include "framework/forms/messages.h"

#include "base/error.h"
#include "framework/forms/user_action.h"
#include "shell/context.h"
#include "store/database.h"

#include <QtWidgets>

namespace kevra {

namespace {

struct BoxStyle {
    const char* title;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton preferred;
};

// The status kinds never get here, since msgbox() returns before asking for a style; the default
// serves Information.
BoxStyle styleOf(MessageKind kind)
{
    using Box = QMessageBox;
    switch (kind) {
    case MessageKind::Stop:
        return {"警示視窗", Box::Critical, Box::Ok, Box::Ok};
    case MessageKind::StopOrCancel:
        return {"警示視窗", Box::Critical, Box::Ok | Box::Cancel, Box::Ok};
    case MessageKind::YesNo:
        return {"選擇視窗", Box::Question, Box::Yes | Box::No, Box::Yes};
    case MessageKind::YesNoCancel:
        return {"選擇視窗", Box::Question, Box::Yes | Box::No | Box::Cancel, Box::Yes};
    case MessageKind::RetryCancel:
        return {"訊息視窗", Box::Question, Box::Retry | Box::Cancel, Box::Retry};
    case MessageKind::AbortRetryIgnore:
        return {"訊息視窗", Box::Question, Box::Abort | Box::Retry | Box::Ignore, Box::Abort};
    case MessageKind::Refused:
        return {"訊息視窗", Box::Critical, Box::Ok, Box::Ok};
    case MessageKind::Exclamation:
        return {"訊息視窗", Box::Warning, Box::Ok, Box::Ok};
    // Same buttons as YesNo, but Enter declines.
    case MessageKind::NoYes:
        return {"訊息視窗", Box::Question, Box::Yes | Box::No, Box::No};
    default:
        return {"訊息視窗", Box::Information, Box::Ok, Box::Ok};
    }
}

struct BoxButton {
    QMessageBox::StandardButton button;
    Answer answer;
    const char* english;
};

// Read twice by msgbox(): to caption the buttons and to translate the pressed one. A button used
// in styleOf() but absent here would be answered as None.
constexpr BoxButton BoxButtons[] = {
    {QMessageBox::Ok, Answer::Ok, "OK"},           {QMessageBox::Cancel, Answer::Cancel, "Cancel"},
    {QMessageBox::Abort, Answer::Abort, "&Abort"}, {QMessageBox::Retry, Answer::Retry, "&Retry"},
    {QMessageBox::Yes, Answer::Yes, "&Yes"},       {QMessageBox::Ignore, Answer::Ignore, "&Ignore"},
    {QMessageBox::No, Answer::No, "&No"},
};

/// The untitled note over a window.
class StatusNote : public QLabel {
public:
    static constexpr const char* Name = "status";

    // No layout manages the note, so it is sized and placed by hand: a 200 by 60 note in an 800 by
    // 600 window lands at x 300, y 180. The filter sits on the application because the next key or
    // click may go to any widget.
    StatusNote(QWidget* window, const QString& text, bool lasting) : QLabel(window), m_lasting(lasting)
    {
        setObjectName(Name);
        setTextFormat(Qt::PlainText);
        setText(text);
        setStyleSheet("background: #263445; color: white; border-radius: 6px; padding: 12px 22px;");
        adjustSize();
        move((window->width() - width()) / 2, (window->height() - height()) / 3);
        show();
        qApp->installEventFilter(this);
    }

    void waitForUser() { m_waiting.exec(); }

private:
    // The key or click that ends a wait is swallowed, so it doesn't also act on the window;
    // otherwise the event goes on to its target.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::MouseButtonPress)
            return false;
        // Read before quit(), after which the loop no longer counts as running.
        const bool waiting = m_waiting.isRunning();
        m_waiting.quit();
        // Deletion is deferred because the note is still inside its own event filter. A lasting
        // note remains until clearStatus() deletes it.
        if (!m_lasting)
            deleteLater();
        return waiting;
    }

    bool m_lasting;
    QEventLoop m_waiting;
};

/// A message taller than the screen would put its buttons out of reach. Its long part, the detail or else the whole
/// text, scrolls below the question instead, in half the height of the screen.
void fitOnScreen(QMessageBox& box, const QString& text, const QString& detail)
{
    const QScreen* screen = box.parentWidget() ? box.parentWidget()->screen() : QGuiApplication::primaryScreen();
    const int room = screen->availableGeometry().height();
    // The size hint depends on the style's fonts and paddings, which polishing applies.
    box.ensurePolished();
    // On a screen with 1000 usable pixels, a box up to 800 high stays as it is; a taller one gets
    // a scrolled part of 500.
    if (box.sizeHint().height() <= room * 4 / 5)
        return;
    box.setText(detail.isEmpty() ? QString() : text.trimmed());
    box.setInformativeText(detail.isEmpty() ? text.trimmed() : detail);
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    // Qt creates this label only when an informative text is set, so the lookup has to follow
    // setInformativeText(). The name is internal to Qt; if it isn't found, the box stays
    // unscrolled.
    auto* part = box.findChild<QLabel*>("qt_msgbox_informativelabel");
    if (!grid || !part)
        return;
    auto* scroll = new QScrollArea;
    scroll->setObjectName("scrolledPart");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // replaceWidget() hands back the old layout item, which the caller owns. Deleting it leaves
    // the label itself alive for the scroll area.
    delete grid->replaceWidget(part, scroll);
    part->setWordWrap(true);
    part->setTextInteractionFlags(Qt::TextSelectableByMouse);
    scroll->setWidget(part);
    scroll->setFixedHeight(room / 2);
    // As wide as its longest line, up to half the screen; longer lines wrap.
    const int longest = part->fontMetrics().boundingRect(QRect(), Qt::TextExpandTabs, part->text()).width();
    const int margins = part->contentsMargins().left() + part->contentsMargins().right() + 2 * part->margin();
    // With horizontal scrolling off, the width must hold the text plus the vertical bar. A 300
    // pixel line with no margins and 7 pixel characters asks for 307, capped at 960 on a 1920
    // screen, and the bar is added on top.
    scroll->setMinimumWidth(
        std::min(longest + margins + scroll->fontMetrics().averageCharWidth(), screen->availableGeometry().width() / 2)
        + scroll->verticalScrollBar()->sizeHint().width());
}

} // namespace

Answer Messages::msgbox(const QString& lettered) const
{
    static constexpr std::pair<char, MessageKind> kinds[] = {
        {'S', MessageKind::Information},      {'W', MessageKind::Stop},
        {'X', MessageKind::StopOrCancel},     {'Y', MessageKind::YesNo},
        {'Z', MessageKind::YesNoCancel},      {'R', MessageKind::RetryCancel},
        {'I', MessageKind::AbortRetryIgnore}, {'D', MessageKind::LastingStatus},
        {'C', MessageKind::PassingStatus}};
    // "yDelete?" becomes a YesNo box reading "Delete?", as case is ignored. An empty text gives a
    // null character, which matches no kind and so falls to Information.
    const QChar letter = lettered.isEmpty() ? QChar() : lettered.front().toUpper();
    const auto known = std::ranges::find(kinds, letter, [](const auto& kind) { return QChar(kind.first); });
    return msgbox(known == std::end(kinds) ? MessageKind::Information : known->second, lettered.mid(1));
}

Answer Messages::msgbox(MessageKind kind, const QString& text, const QString& detail) const
{
    // Comes first for every kind, so notes never pile up and none stays behind a box.
    clearStatus();
    if (kind == MessageKind::LastingStatus || kind == MessageKind::PassingStatus) {
        if (!m_window)
            return Answer::None;
        auto* note = new StatusNote(m_window->window(), text.trimmed(), kind == MessageKind::LastingStatus);
        // A lasting note blocks here in its own event loop. A passing one only gets pending events
        // handled so that it is painted; user input stays queued, so a click can't start another
        // action in the middle of the caller's work.
        if (kind == MessageKind::LastingStatus)
            note->waitForUser();
        else
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return Answer::None;
    }

    const BoxStyle style = styleOf(kind);
    const QString whole = detail.isEmpty() ? text.trimmed() : text.trimmed() + "\n\n" + detail;
    QMessageBox box(style.icon, localized(style.title, "Message window"), whole, style.buttons, m_window);
    box.setTextFormat(Qt::PlainText);
    // As every dialog of ours: a title and nothing to minimise or maximise.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    box.setWindowModality(m_window ? Qt::WindowModal : Qt::ApplicationModal);
    box.setDefaultButton(style.preferred);
    // button() returns null for buttons this box doesn't have. Qt's own caption is kept unless
    // English is on.
    for (const BoxButton& known : BoxButtons) {
        if (QAbstractButton* button = box.button(known.button))
            button->setText(localized(button->text(), known.english));
    }
    // Measures the box, so the text and captions must be final by now.
    fitOnScreen(box, text, detail);
    // Room for the title, however short the text.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(280, 0, QSizePolicy::Minimum), grid->rowCount(), 0, 1, grid->columnCount());
    const auto pressed = std::ranges::find(BoxButtons, QMessageBox::StandardButton(box.exec()), &BoxButton::button);
    return pressed == std::end(BoxButtons) ? Answer::None : pressed->answer;
}

// Deletes at once, so the note is gone before the next message appears. StatusNote is made a
// direct child of the top-level window, so deeper labels needn't be searched; with no note,
// deleting null does nothing.
void Messages::clearStatus() const
{
    if (m_window)
        delete m_window->window()->findChild<QLabel*>(StatusNote::Name, Qt::FindDirectChildrenOnly);
}

QString Messages::localized(const QString& chinese, const QString& english) const
{
    return m_context.settings.english() ? english : chinese;
}

bool Messages::guarded(const std::function<void()>& work) const
{
    // While the server is away every action fails alike; one message says so, and the clerk answers it.
    static bool tellsOfOutage = false;
    // Declared outside the try so that the flag stays set until the message below has been
    // answered, and is then restored.
    std::optional<QScopedValueRollback<bool>> telling;
    MessageKind kind = MessageKind::Stop;
    QString text;
    try {
        work();
        return true;
    } catch (const Refusal& refusal) {
        kind = refusal.tone() == Refusal::Tone::Stop ? MessageKind::Stop : MessageKind::Information;
        text = refusal.message();
    } catch (const std::exception& error) {
        text = QString::fromUtf8(error.what());
        const auto* failure = dynamic_cast<const StoreError*>(&error);
        const bool isOutage = failure && failure->kind() == StoreError::Kind::Disconnected;
        // The message box runs an event loop, so other guarded work can fail while it is open; a
        // further outage then returns false without a second box or log entry.
        if (isOutage && tellsOfOutage)
            return false;
        // An outage sets the flag. Another kind of failure keeps its present value, so one arising
        // during an outage message doesn't clear it.
        telling.emplace(tellsOfOutage, isOutage || tellsOfOutage);
        // A refusal is the clerk's business; anything else may be ours, or a device's, and is kept.
        const QWidget* window = m_window ? m_window->window() : nullptr;
        const QWidget* focus = window ? window->focusWidget() : nullptr;
        QString action = lastUserAction(window);
        if (focus && !focus->accessibleName().isEmpty())
            action += " · 欄位 " + focus->accessibleName();
        // Logged before the box opens, so the entry doesn't wait for the clerk's answer.
        m_context.trace.fault(window ? window->windowTitle() : QString("-"),
                              action.isEmpty() ? QString("-") : action.trimmed(), text);
    }
    msgbox(kind, text);
    return false;
}

} // namespace kevra
