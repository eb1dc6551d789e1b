/*
 * Turns a Command, put together by chained calls, into a tool button that belongs to a screen. The
 * constructor takes captions, icon, shortcut and sizes from the options and enlists the button
 * with the screen; refresh() then decides from the screen's record, mode and rights whether it is
 * shown and enabled. Clicks and right clicks both end in run(), which leaves the active field
 * before it calls the hook. Auto-raise marks a bar's button throughout, and sizes and painting
 * depend on it.
 */
#include "framework/controls/button.h"

#include "framework/controls/bar_caption.h"
#include "framework/forms/screen.h"
#include "framework/touch/touch_key.h"

#include <QtWidgets>

namespace kevra {

namespace {

/// A tool button would put its icon and caption against the left edge. A push button knows no picture above its
/// caption, so a large key draws only its frame as one and sets picture and caption in the middle itself.
void paintAsPushButton(QToolButton& button)
{
    // A large key whose icon the theme does not have is drawn as a plain push button with its text
    // alone.
    const bool isStacked = button.toolButtonStyle() == Qt::ToolButtonTextUnderIcon && !button.icon().isNull();
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = isStacked ? QString() : button.text();
    option.icon = isStacked ? QIcon() : button.icon();
    option.iconSize = button.iconSize();
    option.state |= button.isDown()      ? QStyle::State_Sunken
                    : button.isChecked() ? QStyle::State_On
                                         : QStyle::State_Raised;
    QStylePainter painter(&button);
    painter.drawControl(QStyle::CE_PushButton, option);
    if (!isStacked)
        return;

    constexpr int Gap = 4;
    // As large as the theme draws it, no larger, as a push button shows its picture.
    const QPixmap picture = button.icon().pixmap(button.iconSize(), button.devicePixelRatioF(),
                                                 button.isEnabled() ? QIcon::Normal : QIcon::Disabled);
    // A pixmap counts device pixels: 64 of them at a ratio of 2 take up 32 in the layout.
    const QSize pictureSize = (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
    const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const int captionHeight = button.fontMetrics().height();
    // Picture, gap and caption are centred as one block: in a room 70 high, a picture of 32, the
    // gap of 4 and a caption of 16 leave 18, so the block starts 9 below the top.
    const int top = room.top() + (room.height() - pictureSize.height() - Gap - captionHeight) / 2;
    painter.drawPixmap(room.left() + (room.width() - pictureSize.width()) / 2, top, picture);
    const QRect caption(room.left(), top + pictureSize.height() + Gap, room.width(), captionHeight);
    painter.drawItemText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, option.palette, button.isEnabled(),
                         button.text(), QPalette::ButtonText);
}

/// A bar's button squeezed by a narrow window drops its key from the caption before the style cuts the caption.
void paintBarButton(QToolButton& button, QStyleOptionToolButton& option)
{
    const QStyle& style = *button.style();
    const int frame = style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    const int margin = style.pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
    // Frame and margin count on both sides: a width of 80 with a frame of 2 and a margin of 3
    // leaves 70 for the caption. Only the painted text is shortened; the button's own text keeps
    // the key, so Alt still works.
    option.text = barCaption(option.text, button.fontMetrics(), button.width() - 2 * (frame + margin));
    QStylePainter painter(&button);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

} // namespace

Command& Command::key(char letter)
{
    options.key = letter;
    return *this;
}

Command& Command::captioned(const QString& text)
{
    caption = text;
    return *this;
}

Command& Command::icon(const QString& name)
{
    options.icon = name;
    return *this;
}

Command& Command::tip(const QString& text)
{
    options.tip = text;
    return *this;
}

Command& Command::english(const QString& text, const QString& tip)
{
    // An empty English text means there is none, and the Chinese one is shown under the English
    // switch too.
    options.englishCaption = text;
    options.englishTip = tip;
    return *this;
}

Command& Command::named(const QString& name)
{
    options.name = name;
    return *this;
}

Command& Command::whileEditing()
{
    return enabledWhen([](Screen& screen) { return screen.isEditing(); });
}

Command& Command::whileBrowsing()
{
    return enabledWhen([](Screen& screen) { return screen.mode() == Mode::Browse; });
}

Command& Command::enabledWhen(Condition condition)
{
    // Conditions add up, and all must hold: whileEditing() followed by enabledWhen() asks for
    // both. The condition of visibleWhen() instead replaces the one before.
    options.enabled.push_back(std::move(condition));
    return *this;
}

Command& Command::visibleWhen(Condition condition)
{
    options.visible = std::move(condition);
    return *this;
}

Command& Command::visible(bool isVisible)
{
    return visibleWhen([isVisible] { return isVisible; });
}

Command& Command::needs(Right right)
{
    options.right = right;
    return *this;
}

Command& Command::opens(const QString& window)
{
    options.window = window;
    return *this;
}

Command& Command::skipsChecks()
{
    options.skipsChecks = true;
    return *this;
}

Command& Command::onRightClick(Hook hook)
{
    options.rightClick = std::move(hook);
    return *this;
}

Command& Command::forFinger()
{
    options.forFinger = true;
    return *this;
}

Command& Command::large()
{
    options.large = true;
    return *this;
}

Command scmdbtn(const QString& caption, Hook action)
{
    return {caption, std::move(action)};
}

Command okButton(Hook action)
{
    Command command = scmdbtn({}, std::move(action)).icon("dialog-ok-apply").tip("確定").english({}, "OK").named("ok");
    // With no caption there is no letter to underline, so the picture buttons need a shortcut of
    // their own.
    command.options.shortcut = QKeySequence(Qt::CTRL | Qt::Key_Return);
    return command;
}

Command cancelButton(Hook action)
{
    // Without an action of its own the button dismisses the screen.
    if (!action)
        action = [](Screen& screen) { screen.dismiss(); };
    Command command = scmdbtn({}, action).icon("dialog-cancel").tip("取消").english({}, "Cancel").named("cancel");
    command.options.shortcut = QKeySequence(Qt::ALT | Qt::Key_C);
    return command.skipsChecks();
}

Button::Button(Screen& screen, Command command, Look look) : m_screen(screen), m_command(std::move(command))
{
    // Taken from the member, since the parameter has been moved from by now.
    const Command::Options& options = m_command.options;
    const auto inLanguage = [&](const QString& chinese, const QString& english) {
        return english.isEmpty() ? chinese : screen.localized(chinese, english);
    };
    setObjectName(options.name);
    // The tip comes before the caption, because setCaption() falls back on it for the accessible
    // name of a picture button.
    setToolTip(inLanguage(options.tip, options.englishTip));
    setCaption(inLanguage(m_command.caption, options.englishCaption));
    // This must follow the caption: Qt's setText() replaces the shortcut with the caption's own
    // key, or clears it where there is none. The accessible name was taken earlier and stays free
    // of the shortcut added to the tip.
    if (!options.shortcut.isEmpty()) {
        setShortcut(options.shortcut);
        setToolTip(toolTip() + " (" + options.shortcut.toString(QKeySequence::NativeText) + ")");
    }
    if (!options.icon.isEmpty())
        setIcon(QIcon::fromTheme(options.icon));
    setIconSize(look == Look::Bar || text().isEmpty() ? QSize(22, 22) : QSize(16, 16));
    setAutoRaise(look == Look::Bar);
    // Down to its caption without the key where the bar is short of room.
    if (look == Look::Bar)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The first case that fits wins, so a bar's button without an icon name shows text only.
    setToolButtonStyle(text().isEmpty()         ? Qt::ToolButtonIconOnly
                       : options.icon.isEmpty() ? Qt::ToolButtonTextOnly
                       : look == Look::Bar      ? Qt::ToolButtonTextUnderIcon
                                                : Qt::ToolButtonTextBesideIcon);
    if (options.forFinger)
        setMinimumSize(2 * TouchKey::Least, TouchKey::Least);
    // Comes last so that it overrides the style, icon size and minimum size set above.
    if (options.large) {
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setIconSize({32, 32});
        setMinimumSize(112, 80);
    }
    // A click leaves the focus where it is.
    setFocusPolicy(Qt::TabFocus);
    // The action is read at each click, so one replaced later through command() takes effect.
    connect(this, &QToolButton::clicked, this, [this] { run(m_command.action); });
    screen.enlist(this);
}

void Button::setCaption(const QString& caption)
{
    const char key = m_command.options.key;
    // The caption 新增 with the key A becomes 新增(&A), from which Qt makes Alt+A. Without a key the
    // caption is set untrimmed.
    setText(key ? QString("%1(&%2)").arg(caption.trimmed()).arg(key) : caption);
    setAccessibleName(caption.isEmpty() ? toolTip() : caption);
}

void Button::refresh()
{
    const Command::Options& options = m_command.options;
    const auto holds = [this](const Condition& condition) {
        // A condition that was never set counts as met.
        return !condition || condition(m_screen, m_screen.record());
    };
    const bool offered = holds(options.visible) && (!options.right || m_screen.rights().allows(*options.right));
    // A button that is not offered is disabled as well as hidden, since run() looks only at
    // isEnabled() after the field's checks. An empty list of conditions holds.
    setEnabled(offered && m_screen.canOpen(options.window) && std::ranges::all_of(options.enabled, holds));
    setVisible(offered);
}

QSize Button::sizeHint() const
{
    const QSize size = QToolButton::sizeHint();
    if (autoRaise())
        return size;
    // A push button gets 10 more pixels of width and a height of at least 30; one with a shortcut
    // is at least 84 wide. A hint of 40 by 26 becomes 50 by 30, or 84 by 30 with a shortcut.
    return (size + QSize(10, 0)).expandedTo({m_command.options.shortcut.isEmpty() ? 0 : 84, 30});
}

QSize Button::minimumSizeHint() const
{
    QSize least = sizeHint();
    if (!autoRaise() || toolButtonStyle() == Qt::ToolButtonIconOnly)
        return least;
    static const QRegularExpression Mark("&(?!&)");
    const QFontMetrics metrics = fontMetrics();
    const int picture = toolButtonStyle() == Qt::ToolButtonTextUnderIcon ? iconSize().width() : 0;
    const int whole = std::max(picture, metrics.horizontalAdvance(QString(text()).remove(Mark)));
    // No caption fits a width of 0, so barCaption() always gives the one without its key here.
    // With a whole caption of 60, a bare one of 36 and a picture of 22, the button may shrink by
    // 24. The picture sets the lower bound when it is wider than the caption.
    const int bare = std::max(picture, metrics.horizontalAdvance(barCaption(text(), metrics, 0).remove(Mark)));
    least.rwidth() -= whole - bare;
    return least;
}

bool Button::event(QEvent* event)
{
    // The cast holds for a key press alone; any other event gets 0, which matches no key below.
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    // At once, where Qt would animate the click: the clerk is already typing on.
    if (event->type() == QEvent::Shortcut || key == Qt::Key_Return || key == Qt::Key_Enter)
        click();
    else if (event->type() == QEvent::ContextMenu && m_command.options.rightClick && isEnabled())
        run(m_command.options.rightClick);
    else if (event->type() == QEvent::Paint && !autoRaise())
        paintAsPushButton(*this);
    else if (event->type() == QEvent::Paint && toolButtonStyle() != Qt::ToolButtonIconOnly) {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        paintBarButton(*this, option);
    } else
        return QToolButton::event(event);
    // Tells Qt that the event is dealt with, so that Enter does not go on to the parent window as
    // well.
    return true;
}

// The order counts: composed words are committed first, so that leaveInput() checks the full text.
// If the checks refuse the field, the hook is not called. A button that skips its checks never
// calls leaveInput().
void Button::run(const Hook& hook)
{
    // A click on a button moves no focus, so nothing else would end the words being composed.
    QGuiApplication::inputMethod()->commit();
    // The field stays active under a button that skips its checks, so they still run should the entry go on.
    // A leaving rule may have disabled the button.
    if (m_command.options.skipsChecks || (m_screen.leaveInput() && isEnabled()))
        m_screen.perform([&] { hook(m_screen, m_screen.record()); });
}

} // namespace kevra
