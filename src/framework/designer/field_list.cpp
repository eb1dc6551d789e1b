/*
 * Builds a two-column tree of names with an example value beside each, grouped under headings, and
 * turns the current row into a text element that prints its name. The constructor fills the
 * sections once, from the first row, the report's values, the layout's definitions and the style's
 * values. currentElement works from what addName leaves in an item: the name in column 0, the
 * number flag under IsNumberRole and the heading as parent.
 */
#include "framework/designer/field_list.h"

#include "framework/designer/design.h"
#include "framework/forms/theme.h"

#include <QHeaderView>

namespace kevra {

namespace {

constexpr int IsNumberRole = Qt::UserRole;
constexpr int ListWidth = 232;
constexpr int NameWidth = 122;

void addName(QTreeWidgetItem* section, const QString& name, const QString& example, bool isNumber = false)
{
    // A value of several lines is folded into one, which suits the uniform row heights; the
    // tooltip keeps its line breaks.
    auto* item = new QTreeWidgetItem(section, {name, example.simplified()});
    item->setData(0, IsNumberRole, isNumber);
    item->setForeground(1, theme::Muted);
    item->setToolTip(0, name);
    item->setToolTip(1, Qt::convertFromPlainText(example));
}

} // namespace

FieldList::FieldList(const Report& report, const Layout& layout, const ReportStyle& style)
{
    setAccessibleName("欄位清單");
    setHeaderLabels({"欄位", "內容"});
    setFixedWidth(ListWidth);
    setColumnWidth(0, NameWidth);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
    setIndentation(10);
    setDragDropMode(DragOnly);
    setUniformRowHeights(true);

    // Needs a report with at least one row, since front() of an empty container is undefined.
    const Row& first = report.rows.front();
    // A row without columns falls back on "line", which is listed below among the counters, so the
    // first field is still a name the list offers.
    m_firstField = first.columns().empty() ? "line" : first.columns().front().label();
    addValues("資料欄位", first, style);
    addValues("條件與合計", report.values, style);
    if (!layout.definitions.empty()) {
        QTreeWidgetItem* section = addSection("自訂名稱");
        for (const Definition& definition : layout.definitions)
            addName(section, definition.name, definition.expression);
    }
    addValues("公司資料", style.values, style);
    QTreeWidgetItem* counters = addSection("頁次與筆數");
    for (const auto& [name, meaning] :
         {std::pair("page", "頁次"), {"pages", "總頁數"}, {"line", "項次"}, {"count()", "筆數"}})
        addName(counters, name, meaning);
    expandAll();
}

QTreeWidgetItem* FieldList::addSection(const QString& title)
{
    auto* section = new QTreeWidgetItem(this, {title});
    QFont bold;
    bold.setBold(true);
    section->setFont(0, bold);
    section->setForeground(0, theme::Accent);
    // Enabled alone leaves out the selectable and drag flags, so a heading can be neither selected
    // nor dragged.
    section->setFlags(Qt::ItemIsEnabled);
    section->setFirstColumnSpanned(true);
    return section;
}

void FieldList::addValues(const QString& title, const Row& row, const ReportStyle& style)
{
    const std::vector<Column>& columns = row.columns();
    if (columns.empty())
        return;
    QTreeWidgetItem* section = addSection(title);
    for (int index = 0; const Column& column : columns) {
        // Where two tables share a column name, the bare name reaches only the column that indexOf
        // finds. The other is listed with its table's label and a dot in front. The test needs the
        // index before the next line advances it.
        const bool isHidden = column.table && row.indexOf(column.name) != index;
        const Value& value = row.at(index++);
        addName(section, (isHidden ? column.table->label() + u'.' : QString()) + column.label(),
                formatValue(value, {}, style), value.isNumber());
    }
}

std::optional<Element> FieldList::currentElement(const Font& font) const
{
    const QTreeWidgetItem* item = currentItem();
    // Headings are the top-level items, so an item without a parent has no name to print.
    if (!item || !item->parent())
        return {};
    Element element = newElement(ElementKind::Text, font);
    element.content = u'{' + item->text(0) + u'}';
    if (item->data(0, IsNumberRole).toBool())
        element.format.kind = ValueFormat::Kind::Number;
    return element;
}

} // namespace kevra
