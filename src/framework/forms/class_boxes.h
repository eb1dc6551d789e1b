#pragma once

#include "framework/controls/entry.h"
#include "shell/criteria.h"

#include <array>

namespace kevra {

/// How the text of a box finds the classes under it.
enum class ParentClass { WholeCode, Beginning };

/// Is told the box and the code after a pick.
using ClassPicked = std::function<void(const Column&, const QString&)>;

/// The top, middle and sub-class. Each "..." button offers the classes under the one in the box before. `gap` stands
/// between the characters of the captions.
std::array<Entry, 3> classBoxes(const ClassBoxes& boxes, ParentClass match, const QString& gap = {},
                                const ClassPicked& picked = {});

} // namespace kevra
