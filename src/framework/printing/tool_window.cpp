#include "framework/printing/tool_window.h"

#include "framework/controls/button.h"
#include "framework/forms/theme.h"
#include "framework/printing/report_screen.h"

#include <QLabel>
#include <QLayout>
#include <QPainter>

namespace kevra {

namespace {

constexpr int GroupGap = 11;

/// Groups of tools side by side, as many to a line as the width holds, with a divider between two on one line. The
/// last group, the button that closes the window, stands at the right end of the last line.
class ToolLines : public QLayout {
public:
    explicit ToolLines(QWidget* bar) : QLayout(bar) { setContentsMargins(4, 2, 4, 2); }
    ~ToolLines() override
    {
        for (QLayoutItem* item : m_items)
            delete item;
    }

    void addItem(QLayoutItem* item) override { m_items.push_back(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override
    {
        return index >= 0 && index < count() ? m_items[size_t(index)] : nullptr;
    }
    QLayoutItem* takeAt(int index) override
    {
        if (index < 0 || index >= count())
            return nullptr;
        QLayoutItem* item = m_items[size_t(index)];
        m_items.erase(m_items.begin() + index);
        return item;
    }

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    /// All on one line.
    QSize sizeHint() const override
    {
        int width = -GroupGap;
        for (const QLayoutItem* group : shown())
            width += group->sizeHint().width() + GroupGap;
        return QSize(std::max(width, 0), lineHeight()).grownBy(contentsMargins());
    }
    /// A group to a line.
    QSize minimumSize() const override
    {
        int widest = 0;
        for (const QLayoutItem* group : shown())
            widest = std::max(widest, group->minimumSize().width());
        return QSize(widest, lineHeight()).grownBy(contentsMargins());
    }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        const std::vector<QLine> before = m_dividers;
        arrange(rect, true);
        // Groups that move in a bar of the same size leave their old dividers behind.
        if (m_dividers != before)
            parentWidget()->update();
    }

    /// Where the bar draws its dividers.
    const std::vector<QLine>& dividers() const { return m_dividers; }

private:
    int lineHeight() const
    {
        int height = 0;
        for (const QLayoutItem* group : shown())
            height = std::max(height, group->sizeHint().height());
        return height;
    }

    std::vector<QLayoutItem*> shown() const
    {
        std::vector<QLayoutItem*> groups;
        std::ranges::copy_if(m_items, std::back_inserter(groups), [](QLayoutItem* item) { return !item->isEmpty(); });
        return groups;
    }

    /// Answers the height that the groups take.
    int arrange(const QRect& rect, bool place) const
    {
        const QRect room = rect.marginsRemoved(contentsMargins());
        const std::vector<QLayoutItem*> groups = shown();
        if (place)
            m_dividers.clear();
        int x = room.left();
        int y = room.top();
        int tallest = 0;
        for (size_t index = 0; index < groups.size(); ++index) {
            QLayoutItem* group = groups[index];
            const bool isLast = index + 1 == groups.size();
            const QSize size(std::min(group->sizeHint().width(), room.width()), group->sizeHint().height());
            const bool startsLine = x == room.left();
            if (!startsLine && x + GroupGap + size.width() > room.right() + 1) {
                x = room.left();
                y += tallest;
                tallest = 0;
            } else if (!startsLine) {
                if (place && !isLast)
                    m_dividers.push_back(QLine(x + GroupGap / 2, y + 2, x + GroupGap / 2, y + size.height() - 2));
                x += GroupGap;
            }
            if (isLast)
                x = room.right() + 1 - size.width();
            if (place)
                group->setGeometry(QRect(QPoint(x, y), size));
            x += size.width();
            tallest = std::max(tallest, size.height());
        }
        return y + tallest - room.top() + contentsMargins().top() + contentsMargins().bottom();
    }

    std::vector<QLayoutItem*> m_items;
    /// Found while the groups are placed, by the same walk that answers their height.
    mutable std::vector<QLine> m_dividers;
};

class ToolBar : public QWidget {
public:
    // Not of a fixed height: that would be the height of one line.
    ToolBar() : m_lines(new ToolLines(this)) { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred); }

    void addGroup(QWidget* group) { m_lines->addWidget(group); }

private:
    void paintEvent(QPaintEvent*) override
    {
        theme::paintPanel(*this);
        QPainter painter(this);
        painter.setPen(theme::Line);
        for (const QLine& divider : m_lines->dividers())
            painter.drawLine(divider);
    }

    ToolLines* m_lines;
};

} // namespace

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
    // The groups as they stand between dividers.
    std::vector<BarParts> split(1);
    for (const BarParts& group : groups) {
        for (const auto& part : group) {
            const Item* item = std::get_if<Item>(&part);
            if (!item || item->mark() == Item::Mark::None)
                split.back().push_back(part);
            else if (item->mark() == Item::Mark::Break && !split.back().empty())
                split.emplace_back();
        }
    }
    split.push_back({tool(localized("結束", "Quit"), "application-exit", "結束", [this] { closeRequested(); })});
    return Item([split = std::move(split)](Screen& screen) {
        auto* bar = new ToolBar;
        for (const BarParts& parts : split) {
            auto* group = new QWidget;
            auto* layout = new QHBoxLayout(group);
            layout->setContentsMargins({});
            layout->setSpacing(0);
            for (const auto& part : parts) {
                const Item* item = std::get_if<Item>(&part);
                layout->addWidget(item ? item->build(screen)
                                       : new Button(screen, std::get<Command>(part), Button::Look::Bar));
            }
            bar->addGroup(group);
        }
        return bar;
    });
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
