#pragma once

#include <QString>

namespace kevra {

struct Shortcut {
    QString name, target, icon, workingFolder;
};

/// Puts a shortcut to a program on the user's desktop and answers its path. Throws Error.
QString genlnk(const Shortcut& shortcut, bool english = false);

} // namespace kevra
