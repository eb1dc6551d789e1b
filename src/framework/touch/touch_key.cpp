/*
 * Provides finger-sized tool buttons and lays them out as keypads. A key runs the action it was
 * built with on each click and keeps a minimum size through both its size limits and its hint.
 * keyRows() builds a grid from captions, using those hints to decide which keys span two columns,
 * and then has evenKeys() level the columns.
 */
#include "framework/touch/touch_key.h"

#include <QGridLayout>
#include <QIcon>

namespace kevra {

TouchKey::TouchKey(const QString& caption, std::function<void()> action, QWidget* parent) : QToolButton(parent)
{
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(Least, Least);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFont(scaled(font(), 1.3));
    // The action is called unchecked, so it must not be empty.
    connect(this, &QToolButton::clicked, this, [action = std::move(action)] { action(); });
}

QFont TouchKey::scaled(QFont font, qreal factor)
{
    // A font sized in pixels reports a point size of -1. Scaled by 1.3, 10 points become 13, and
    // 13 pixels become 17 (16.9 rounded).
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * factor)));
    return font;
}

TouchKey* TouchKey::pictured(const QString& icon, const QString& caption, std::function<void()> action)
{
    auto* key = new TouchKey(caption, std::move(action));
    key->setIcon(QIcon::fromTheme(icon));
    key->setIconSize({32, 32});
    key->setToolButtonStyle(Qt::ToolButtonIconOnly);
    key->setToolTip(caption);
    key->setAccessibleName(caption);
    return key;
}

void TouchKey::setFill(const QColor& fill, const QColor& text)
{
    if (!fill.isValid()) {
        setStyleSheet({});
        return;
    }
    setStyleSheet(QString("QToolButton { background: %1; color: %2; border: none; border-radius: 4px; }")
                      .arg(fill.name(), text.isValid() ? text.name() : palette().color(QPalette::ButtonText).name()));
}

QSize TouchKey::sizeHint() const
{
    return QToolButton::sizeHint().expandedTo({Least + 8, Least});
}

void evenKeys(QGridLayout& grid)
{
    int widest = TouchKey::Least;
    for (int index = 0; index < grid.count(); ++index) {
        QWidget* key = grid.itemAt(index)->widget();
        if (!key)
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid.getItemPosition(index, &row, &column, &rows, &columns);
        key->setSizePolicy(QSizePolicy::Expanding, key->sizePolicy().verticalPolicy());
        // A key across two columns would make each single column too wide, so it does not count.
        if (columns == 1)
            widest = std::max(widest, key->sizeHint().width());
    }
    for (int column = 0; column < grid.columnCount(); ++column) {
        grid.setColumnMinimumWidth(column, widest);
        grid.setColumnStretch(column, 1);
    }
}

QWidget* keyRows(const std::vector<QStringList>& rows, const std::function<void(const QString&)>& pressed)
{
    auto* pad = new QWidget;
    auto* grid = new QGridLayout(pad);
    grid->setSpacing(4);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int row = 0; row < int(rows.size()); ++row) {
        for (int column = 0; const QString& caption : rows[row]) {
            auto* key = new TouchKey(caption, [pressed, caption] { pressed(caption); });
            // The limit is 3 * 48 / 2 = 72 pixels: a key of 72 stays in one column, one of 73
            // takes two.
            const int columns = key->sizeHint().width() > 3 * TouchKey::Least / 2 ? 2 : 1;
            grid->addWidget(key, row, column, 1, columns);
            column += columns;
        }
    }
    evenKeys(*grid);
    return pad;
}

} // namespace kevra
