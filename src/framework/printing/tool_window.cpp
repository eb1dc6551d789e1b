#include "framework/printing/tool_window.h"

namespace kevra {

ToolWindow::ToolWindow(const Opening& opening) : Screen(opening)
{
    skipOpeningSteps();
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
}

bool ToolWindow::mayDiscard(const QString& fileName, const std::function<bool()>& save)
{
    const Answer answer = msgbox(MessageKind::YesNoCancel, fileName + " 已修改,是否存檔?");
    return answer == Answer::No || (answer == Answer::Yes && save());
}

Command tool(const QString& caption, const QString& icon, const QString& tip, Hook action, const QKeySequence& key)
{
    Command command = scmdbtn(caption, std::move(action)).icon(icon).tip(tip);
    command.options.shortcut = key;
    return command;
}

} // namespace kevra
