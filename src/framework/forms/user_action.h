#pragma once

#include <QString>

class QWidget;

namespace kevra {

/// From now on every window remembers the last button, menu bar or command key that the user pressed in it, so
/// that a fault can say what was done. Typed text is never kept, so a password cannot end up in a log.
void rememberUserActions();
/// "按 確定 (savebtn)", "鍵 F3"; empty when nothing was pressed in that window yet.
QString lastUserAction(const QWidget* window);

} // namespace kevra
