#include "framework/controls/row_list.h"

#include "framework/forms/screen.h"
#include "framework/forms/theme.h"

#include <QtWidgets>

namespace kevra {

namespace {

constexpr int RowHeight = 25;
constexpr int WidestHint = 1180;
constexpr int WidestColumn = 28; // characters

class ButtonPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

private:
    void paint(QPainter* painter, const QStyleOptionViewItem& cell, const QModelIndex& index) const override
    {
        QStyleOptionButton button;
        button.rect = cell.rect;
        button.text = index.data().toString();
        button.state = QStyle::State_Enabled;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
    }
};

} // namespace

class RowList::Model : public QAbstractTableModel {
public:
    explicit Model(RowList& list) : QAbstractTableModel(&list), m_list(list) {}

    void reset(std::unique_ptr<RowSource> rows)
    {
        beginResetModel();
        // Other rows, read anew, may show what has changed since.
        m_list.m_screen.cache().forget();
        source = std::move(rows);
        m_count = source->size();
        m_failed = false;
        m_values.clear();
        m_isLookedUp = false;
        endResetModel();
    }

    /// Without a reset, which would lose the scroll position.
    void reread()
    {
        const int count = source->size();
        m_values.clear();
        m_isLookedUp = false;
        if (count > m_count) {
            beginInsertRows({}, m_count, count - 1);
            m_count = count;
            endInsertRows();
        } else if (count < m_count) {
            beginRemoveRows({}, count, m_count - 1);
            m_count = count;
            endRemoveRows();
        }
        m_list.viewport()->update();
    }

    /// The rows that the source fetched in place of those shown, if it fetched any.
    bool refill(bool (RowSource::*fetch)())
    {
        bool fetched = false;
        if (!m_list.m_screen.guarded([&] { fetched = (source.get()->*fetch)(); }) || !fetched)
            return false;
        beginResetModel();
        m_count = source->size();
        m_failed = false;
        m_values.clear();
        m_isLookedUp = false;
        endResetModel();
        return true;
    }

    bool canFetchEarlier() const { return source->hasEarlier() && !m_failed; }
    /// Answers how many rows came before those shown.
    int fetchEarlier()
    {
        int count = 0;
        m_failed = true; // while the message shows, too
        m_failed = !m_list.m_screen.guarded([&] { count = source->fetchEarlier(); });
        if (count == 0)
            return 0;
        beginInsertRows({}, 0, count - 1);
        m_count += count;
        m_values.clear();
        m_isLookedUp = false;
        endInsertRows();
        return count;
    }

    int rowCount(const QModelIndex& = {}) const override { return m_count; }
    int columnCount(const QModelIndex& = {}) const override { return int(m_list.m_columns.size()); }
    bool canFetchMore(const QModelIndex&) const override { return source->hasMore() && !m_failed; }
    void fetchMore(const QModelIndex&) override
    {
        m_failed = true; // while the message shows, too
        m_failed = !m_list.m_screen.guarded([this] { source->fetchMore(); });
        reread();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Vertical)
            return {};
        if (role == Qt::DisplayRole)
            return m_list.m_columns[section].caption;
        if (role == Qt::ForegroundRole && section == marked)
            return theme::Accent;
        return {};
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const Entry& entry = m_list.m_columns[index.column()];
        const bool isCheck = entry.options.kind == Entry::Kind::Check;
        if (role == Qt::DisplayRole && !isCheck)
            return entry.textOf(valueAt(index), m_list.m_screen.settings()).replace(u'\n', u' ');
        if (role == Qt::CheckStateRole && isCheck)
            return valueAt(index).flag() ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole && entry.column.isNumber() && entry.options.captions.isEmpty())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::BackgroundRole && index.column() == marked)
            return theme::SortColumn;
        if (role == Qt::BackgroundRole && m_list.tint && index.row() < source->size())
            if (const QColor colour = m_list.tint(source->at(index.row())); colour.isValid())
                return colour;
        return {};
    }

    std::unique_ptr<RowSource> source = std::make_unique<HeldRows>(Rows());
    int marked = -1;

private:
    Value valueAt(const QModelIndex& index) const
    {
        if (index.row() >= source->size())
            return {};
        const auto [place, isNew] = m_values.try_emplace({index.row(), index.column()});
        try {
            if (isNew && !std::exchange(m_isLookedUp, true))
                lookUpAll();
            if (isNew)
                place->second = m_list.m_columns[index.column()].valueIn(m_list.m_screen, source->at(index.row()));
        } catch (const Error&) {
            // Painting is no moment for a message; the user's next action meets the same fault and shows it.
            place->second = "?";
        }
        return place->second;
    }

    /// The rows that the lines show of other tables, each table in one query rather than one for each line.
    void lookUpAll() const
    {
        if (!source->holdsAll())
            return;
        for (int column = 0; column < int(m_list.m_columns.size()); ++column) {
            const auto& foundBy = m_list.m_columns[column].options.foundBy;
            if (!foundBy || m_list.isColumnHidden(column))
                continue;
            std::vector<Value> values;
            for (int line = 0; line < source->size(); ++line) {
                const Row& row = source->at(line);
                if (row.has(foundBy->second) && !row.value(foundBy->second).isEmpty())
                    values.push_back(row.value(foundBy->second));
            }
            m_list.m_screen.cache().rememberRows(foundBy->first, values);
        }
    }

    RowList& m_list;
    int m_count = 0;
    bool m_failed = false;
    mutable bool m_isLookedUp = false;
    mutable std::map<std::pair<int, int>, Value> m_values; // a value may cost a query
};

RowList::RowList(Screen& screen, std::vector<Entry> columns, int visibleRows)
    : m_screen(screen), m_columns(std::move(columns)), m_visibleRows(visibleRows), m_model(new Model(*this))
{
    std::erase_if(m_columns, [&](const Entry& entry) {
        return entry.options.visible && !entry.options.visible(screen, screen.record());
    });
    setModel(m_model);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(RowHeight);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    horizontalHeader()->setMinimumSectionSize(RowHeight);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setFixedHeight(RowHeight + 2);
    // The rows before the first at hand come as the list is scrolled to its top, as those after the last come at its
    // foot.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_jumping && value == verticalScrollBar()->minimum() && m_model->canFetchEarlier())
            fetchEarlier();
    });

    QPalette colours;
    colours.setColor(QPalette::Highlight, theme::CurrentRow);
    colours.setColor(QPalette::HighlightedText, palette().color(QPalette::Text));
    setPalette(colours);

    for (const Entry& entry : m_columns) {
        const Entry::Options& options = entry.options;
        if (options.pressed)
            setItemDelegateForColumn(int(m_widths.size()), new ButtonPainter(this));
        const int characters = options.kind == Entry::Kind::Check ? 2
                               : options.width                    ? options.width
                                                                  : std::min(entry.shownWidth(), WidestColumn);
        const bool hasButton = !options.buttons.empty() || options.kind == Entry::Kind::Combo;
        m_widths.push_back(std::max(fontMetrics().horizontalAdvance(QString(characters, u'0')) + (hasButton ? 22 : 0),
                                    fontMetrics().horizontalAdvance(entry.caption))
                           + 14);
    }
    fitColumns();
}

void RowList::setCaption(int column, const QString& caption)
{
    m_columns[column].caption = caption;
    Q_EMIT m_model->headerDataChanged(Qt::Horizontal, column, column);
}

void RowList::setRows(Rows rows)
{
    setSource(std::make_unique<HeldRows>(std::move(rows)));
}

void RowList::setRows(const Query& query)
{
    setSource(std::make_unique<PagedRows>(m_screen.db(), query));
}

void RowList::setSource(std::unique_ptr<RowSource> source)
{
    m_model->reset(std::move(source));
    setCurrent(0, std::max(m_model->marked, 0));
}

void RowList::reread()
{
    m_model->reread();
}

int RowList::rowCount() const
{
    return m_model->rowCount();
}

const Row* RowList::current() const
{
    return currentRow() < 0 || currentRow() >= m_model->source->size() ? nullptr : &m_model->source->at(currentRow());
}

void RowList::setCurrent(int row, int column)
{
    selectionModel()->setCurrentIndex(m_model->index(row, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void RowList::goToFirst()
{
    const QScopedValueRollback jumping(m_jumping, true);
    m_model->refill(&RowSource::fetchFirst);
    if (rowCount() > 0)
        setCurrent(0, std::max(0, currentIndex().column()));
}

void RowList::goToLast()
{
    const QScopedValueRollback jumping(m_jumping, true);
    const int column = std::max(0, currentIndex().column());
    // The view lays out the new rows before it is asked to show the last of them.
    if (m_model->refill(&RowSource::fetchLast))
        executeDelayedItemsLayout();
    if (rowCount() > 0)
        setCurrent(rowCount() - 1, column);
}

void RowList::fetchEarlier()
{
    QScrollBar* bar = verticalScrollBar();
    const int count = m_model->fetchEarlier();
    bar->setValue(bar->value() + count * (verticalScrollMode() == ScrollPerItem ? 1 : RowHeight));
}

void RowList::markColumn(int column)
{
    m_model->marked = column;
    horizontalHeader()->viewport()->update();
    viewport()->update();
}

QSize RowList::sizeHint() const
{
    const int scrollBar = verticalScrollBar()->sizeHint().width();
    const int width = std::accumulate(m_widths.begin(), m_widths.end(), scrollBar + 2 * frameWidth());
    return {std::clamp(width, 360, WidestHint),
            RowHeight * (m_visibleRows + 1) + 4 + (width > WidestHint ? scrollBar : 0)};
}

void RowList::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && activated) {
        if (isActive(activeCells.byEnter, currentIndex().column()))
            activate();
    } else if (!m_screen.handleFunctionKey(event)) {
        moveByKey(event);
    }
}

/// Home and End go to the first and last row of all, Ctrl or not: a list is read by its rows, not across its
/// columns. A step up from the first rows at hand brings those before them.
void RowList::moveByKey(QKeyEvent* event)
{
    const bool isPlain = (event->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier)) == 0;
    if (isPlain && event->key() == Qt::Key_Home)
        return goToFirst();
    if (isPlain && event->key() == Qt::Key_End)
        return goToLast();
    const int shownRows = viewport()->height() / RowHeight + 1;
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp) && currentRow() < shownRows
        && m_model->canFetchEarlier())
        fetchEarlier();
    QTableView::keyPressEvent(event);
}

void RowList::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex cell = indexAt(event->pos());
    if (cell.isValid() && activated && isActive(activeCells.byDoubleClick, cell.column()))
        activate();
}

bool RowList::isActive(const std::vector<int>& columns, int column)
{
    return columns.empty() || std::ranges::find(columns, column) != columns.end();
}

void RowList::activate()
{
    m_screen.perform([this] {
        // A copy, since the handler may load other rows.
        if (const Row* row = current())
            activated(Row(*row));
    });
}

void RowList::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // The cell the user is at, or typing in, stays in sight as the list narrows under it.
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

// The columns follow the viewport rather than the list, which a scroll bar narrows as the rows outgrow it. A
// resize met while hidden comes with an old size that need not be the one fitted, hence the width kept; a change of
// height alone leaves the widths the user dragged.
bool RowList::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize && viewport()->width() != m_fittedWidth)
        fitColumns();
    return QTableView::viewportEvent(event);
}

/// Room to spare goes to the widest text column.
void RowList::fitColumns()
{
    int widest = int(m_widths.size()) - 1;
    for (int column = widest; column >= 0; --column) {
        if (m_columns[column].column.isText()
            && (!m_columns[widest].column.isText() || m_widths[column] > m_widths[widest]))
            widest = column;
    }
    m_fittedWidth = viewport()->width();
    const int spare = std::max(0, m_fittedWidth - std::accumulate(m_widths.begin(), m_widths.end(), 0));
    for (int column = 0; column < int(m_widths.size()); ++column)
        setColumnWidth(column, m_widths[column] + (column == widest ? spare : 0));
}

} // namespace kevra
