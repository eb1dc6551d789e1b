#pragma once

#include <QWidget>

class QAbstractItemView;

namespace kevra {

/// "最前", "上頁", "下頁", "最後" for a list, side by side; they move its current line.
QWidget* pagingKeys(QAbstractItemView* list);

} // namespace kevra
