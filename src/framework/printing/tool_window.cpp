#include "framework/printing/tool_window.h"

#include "framework/printing/report_screen.h"

#include <QLabel>

namespace kevra {

ToolWindow::ToolWindow(const Opening& opening) : Screen(opening)
{
    skipOpeningSteps();
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
}

ReportScreen* ToolWindow::reportScreen() const
{
    for (QObject* opener = parent(); opener; opener = opener->parent()) {
        if (auto* screen = dynamic_cast<ReportScreen*>(opener))
            return screen;
    }
    return nullptr;
}

bool ToolWindow::mayDiscard(const QString& fileName, const std::function<bool()>& save)
{
    const Answer answer = msgbox(MessageKind::YesNoCancel, fileName + " 已修改,是否存檔?");
    return answer == Answer::No || (answer == Answer::Yes && save());
}

Item ToolWindow::toolBar(const std::vector<BarParts>& groups)
{
    BarParts bar;
    for (const BarParts& group : groups)
        bar.insert(bar.end(), group.begin(), group.end());
    bar.push_back(stretch);
    bar.push_back(tool(localized("結束", "Quit"), "application-exit", "結束", [this] { closeRequested(); }));
    return Bar(bar);
}

BarParts ToolWindow::zoomButtons(std::function<double()> zoom, std::function<void(int)> zoomBy, Hook fitWidth)
{
    return {tool(
                {}, "list-remove", "縮小", [zoomBy] { zoomBy(-1); }, QKeySequence::ZoomOut),
            readout("400%", [zoom] { return QString("%1%").arg(qRound(zoom() * 100)); }),
            tool(
                {}, "list-add", "放大", [zoomBy] { zoomBy(1); }, QKeySequence::ZoomIn),
            tool(localized("頁寬", "Width"), "zoom-fit-width", "符合頁寬", std::move(fitWidth))};
}

Item ToolWindow::readout(const QString& widest, std::function<QString()> text)
{
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(fontMetrics().horizontalAdvance(widest));
    onRefresh([label, text] { label->setText(text()); });
    return label;
}

Command tool(const QString& caption, const QString& icon, const QString& tip, Hook action, const QKeySequence& key)
{
    Command command = scmdbtn(caption, std::move(action)).icon(icon).tip(tip);
    command.options.shortcut = key;
    return command;
}

} // namespace kevra
