#include "framework/touch/paging_keys.h"

#include "framework/touch/touch_key.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace kevra {

namespace {

/// As the key would, so that the list pages by what it shows. Ctrl takes Home and End to the first and last line.
void sendKey(QAbstractItemView* list, Qt::Key key)
{
    const bool toEnd = key == Qt::Key_Home || key == Qt::Key_End;
    QKeyEvent press(QEvent::KeyPress, key, toEnd ? Qt::ControlModifier : Qt::NoModifier);
    list->setFocus();
    QCoreApplication::sendEvent(list, &press);
}

} // namespace

QWidget* pagingKeys(QAbstractItemView* list)
{
    auto* keys = new QWidget;
    auto* row = new QHBoxLayout(keys);
    row->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, Qt::Key> moves[] = {
        {"最前", Qt::Key_Home}, {"上頁", Qt::Key_PageUp}, {"下頁", Qt::Key_PageDown}, {"最後", Qt::Key_End}};
    const char* icons[] = {"go-top", "go-up", "go-down", "go-bottom"};
    for (int index = 0; const auto& [caption, key] : moves) {
        auto* button = TouchKey::pictured(icons[index++], caption, [list, key] { sendKey(list, key); });
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        row->addWidget(button);
    }
    return keys;
}

} // namespace kevra
