#include "driver/layout_faults.h"

#include "framework/controls/bar_caption.h"
#include "framework/controls/input.h"

#include <QtWidgets>

namespace kevra {

namespace {

QString described(const QWidget& widget)
{
    for (const QString& text : {widget.property("text").toString(), widget.accessibleName(), widget.toolTip()}) {
        if (!text.trimmed().isEmpty())
            return '"' + QString(text).remove('&').simplified() + '"';
    }
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : widget.objectName();
}

/// The widest line of a caption as drawn, without the underline marks of its letter.
int textWidth(const QFontMetrics& metrics, QString text)
{
    text.remove(QRegularExpression("&(?!&)"));
    int widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

/// The area in which a window's whole body scrolls where the window is smaller than its least size.
const QScrollArea* bodyOf(const QWidget& window)
{
    return window.findChild<QScrollArea*>("body", Qt::FindDirectChildrenOnly);
}

/// Inside a scrolled area, where being partly out of sight is what scrolling is for. A window's body is not such an
/// area: what it holds is laid out as in the window, and must lie within what it scrolls over.
bool scrolls(const QWidget& widget, const QWidget& window)
{
    const QScrollArea* body = bodyOf(window);
    for (const QWidget* parent = widget.parentWidget(); parent && parent != &window; parent = parent->parentWidget()) {
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
            area && area != body && area->viewport() == parent)
            return true;
    }
    return false;
}

/// What a widget must lie within to be seen: the window, or the whole of the body that scrolls in it.
QRect roomOf(const QWidget& widget, const QWidget& window)
{
    const QScrollArea* body = bodyOf(window);
    if (!body || !body->widget() || !body->widget()->isAncestorOf(&widget))
        return window.rect();
    return {body->widget()->mapTo(&window, QPoint()), body->widget()->size()};
}

/// A field that is narrower than what its field width takes, or than the text it holds, hides part of it. A window
/// laid out on whatever room it is given, as one that takes the whole display is, shares it out as it stands, so
/// there only the text counts.
std::optional<QString> narrowField(const QWidget& widget, const QWidget& window)
{
    const auto* input = dynamic_cast<const Input*>(&widget);
    QWidget* editor = input ? input->editor() : nullptr;
    if (!editor || input->isCell() || !editor->isVisibleTo(&widget))
        return {};
    const bool isBox =
        qobject_cast<QLineEdit*>(editor) || qobject_cast<QComboBox*>(editor) || qobject_cast<QAbstractSpinBox*>(editor);
    const bool sharesItsRoom = window.layout() && window.layout()->sizeConstraint() == QLayout::SetNoConstraint;
    if (isBox && !sharesItsRoom && editor->width() < editor->sizeHint().width())
        return QString("the field %1 is narrower than its width").arg(described(*editor));
    // A shown value is seen to by clipped().
    if (const auto* line = qobject_cast<const QLineEdit*>(editor); line && !line->isReadOnly()) {
        QStyleOptionFrame frame;
        frame.initFrom(line);
        const int room = line->style()->subElementRect(QStyle::SE_LineEditContents, &frame, line).width() - 4;
        if (room < line->fontMetrics().horizontalAdvance(line->text()))
            return QString("the value \"%1\" of %2 is cut").arg(line->text(), described(*editor));
    }
    return {};
}

bool holds(const QLayout& layout, const QWidget* widget)
{
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem* item = layout.itemAt(index);
        if (item->widget() == widget || (item->layout() && holds(*item->layout(), widget)))
            return true;
    }
    return false;
}

bool isLaidOut(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    return parent && parent->layout() && holds(*parent->layout(), &widget);
}

std::optional<QString> clipped(const QWidget& widget)
{
    // A label or button so narrow, or so low, that the style has to cut its text.
    constexpr int Slack = 2;
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->wordWrap() || label->text().isEmpty() || Qt::mightBeRichText(label->text()))
            return {};
        const QFontMetrics metrics = label->fontMetrics();
        const int wide = textWidth(metrics, label->text());
        const int tall = metrics.height() * int(label->text().count(u'\n') + 1);
        const QRect room = label->contentsRect();
        return room.width() + Slack < wide || room.height() + Slack < tall ? std::optional(described(widget))
                                                                           : std::nullopt;
    }
    // A value that the clerk cannot scroll to read: a shown field too narrow for what it shows.
    if (const auto* line = qobject_cast<const QLineEdit*>(&widget); line && line->isReadOnly()) {
        QStyleOptionFrame frame;
        frame.initFrom(line);
        const int room = line->style()->subElementRect(QStyle::SE_LineEditContents, &frame, line).width() - 4;
        return room + Slack < line->fontMetrics().horizontalAdvance(line->text())
                   ? std::optional(QString("the value \"%1\" of %2").arg(line->text(), described(widget)))
                   : std::nullopt;
    }
    if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget)) {
        const QSize least = widget.sizeHint();
        return widget.width() + Slack < least.width() ? std::optional(described(widget)) : std::nullopt;
    }
    // A button that draws itself, such as a tile that wraps its caption, answers for its own text.
    const auto* tool = qobject_cast<const QToolButton*>(&widget);
    const auto* push = qobject_cast<const QPushButton*>(&widget);
    if (const QAbstractButton* button = tool ? static_cast<const QAbstractButton*>(tool) : push) {
        if (button->text().isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
            return {};
        const QFontMetrics metrics = button->fontMetrics();
        const bool iconBeside =
            !button->icon().isNull() && (!tool || tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon);
        const bool iconAbove =
            !button->icon().isNull() && tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
        // A bar's button shows its caption without its key where the whole does not fit.
        const QString shown =
            tool && tool->autoRaise() ? barCaption(button->text(), metrics, button->width() - 4) : button->text();
        const int text = textWidth(metrics, shown);
        const int needed = iconBeside ? text + button->iconSize().width() + 4 : text;
        const int lines = int(button->text().count('\n')) + 1;
        const int tall = metrics.height() * lines + (iconAbove ? button->iconSize().height() : 0);
        return button->width() - 4 + Slack < needed || button->height() + Slack < tall
                   ? std::optional(described(widget))
                   : std::nullopt;
    }
    return {};
}

void headingsOf(const QAbstractItemView& view, QStringList& faults)
{
    const auto* table = qobject_cast<const QTableView*>(&view);
    const QHeaderView* header = table ? table->horizontalHeader() : nullptr;
    if (const auto* tree = qobject_cast<const QTreeView*>(&view))
        header = tree->header();
    if (!header || header->isHidden() || !view.model())
        return;
    // The columns of a list as it opens fit inside it; one that hides columns beyond its edge says so by a bar.
    const QScrollBar* across = view.horizontalScrollBar();
    if (header->length() > view.viewport()->width() + 1 && !(across && across->isVisible()))
        faults << QString("the columns of %1 run past its edge").arg(described(view));
    const QFontMetrics metrics = header->fontMetrics();
    // The style's margin on either side of a section's text, less the slack that labels have.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) - 2;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString text = view.model()->headerData(section, Qt::Horizontal).toString();
        if (!text.isEmpty() && header->sectionSize(section) < textWidth(metrics, text) + margins)
            faults << QString("the heading \"%1\" is cut").arg(text.simplified());
    }
}

} // namespace

QStringList layoutFaults(const QWidget& window)
{
    QStringList faults;
    // A body larger than the room it has, without a bar to bring the rest into sight.
    if (const QScrollArea* body = bodyOf(window); body && body->widget() && body->isVisibleTo(&window)) {
        const QSize content = body->widget()->size();
        const QSize seen = body->viewport()->size();
        if ((content.width() > seen.width() && !body->horizontalScrollBar()->isVisible())
            || (content.height() > seen.height() && !body->verticalScrollBar()->isVisible()))
            faults << "the body runs past the window unseen";
    }
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (const QWidget* widget : widgets) {
        if (widget->isWindow() || !widget->isVisibleTo(&window) || scrolls(*widget, window))
            continue;
        const QRect box(widget->mapTo(&window, QPoint()), widget->size());
        if (!roomOf(*widget, window).contains(box) && !box.isEmpty())
            faults << described(*widget) + " reaches past the window";
        if (const std::optional<QString> cut = clipped(*widget))
            faults << *cut + " is cut";
        if (const std::optional<QString> narrow = narrowField(*widget, window))
            faults << *narrow;
        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
            headingsOf(*view, faults);
        if (!isLaidOut(*widget))
            continue;
        // Given less room than it needs, a layout lets what it holds run past its own edge, where it is cut off.
        if (!widget->parentWidget()->rect().contains(widget->geometry()) && !widget->geometry().isEmpty())
            faults << described(*widget) + " is cut by the edge of " + described(*widget->parentWidget());
        for (const QObject* other : widget->parentWidget()->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(other);
            if (sibling == widget)
                break;
            if (sibling && !sibling->isWindow() && sibling->isVisibleTo(&window) && isLaidOut(*sibling)
                && sibling->geometry().intersects(widget->geometry()))
                faults << described(*widget) + " lies over " + described(*sibling);
        }
    }
    faults.removeDuplicates();
    return faults;
}

} // namespace kevra
