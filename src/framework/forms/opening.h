#pragma once

#include "shell/rights.h"
#include "store/query.h"
#include "store/row.h"

#include <QPoint>

#include <variant>

namespace kevra {

class Screen;
class Workspace;

/// What a caller hands to the window it opens.
struct Request {
    QList<Value> arguments;
    /// The menu cell whose rights apply; without one the window has every right.
    std::optional<Cell> cell;
    /// What a pick list is to show.
    std::variant<std::monostate, Query, Rows> rows;
    /// Where the window's top left corner goes, on the screen; centred over its opener without.
    std::optional<QPoint> at;
};

/// What a window answers.
struct Choice {
    QString key;
    /// The chosen row, or whatever else the window has to say.
    Row row;
    /// For windows that answer several rows.
    Rows rows;
};

/// Everything a window is born with.
struct Opening {
    Workspace& workspace;
    QString name;
    Screen* opener = nullptr;
    Request request;
};

} // namespace kevra
