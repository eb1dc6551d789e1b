#pragma once

#include "framework/controls/button.h"

namespace kevra {

class RowList;

/// "最前", "上頁", "上筆", "下筆", "下頁", "最後": they move the current line of the list, never past either end. The
/// list is asked for when a key is pressed, so it may be made after the keys.
std::vector<Command> listMoves(std::function<RowList*()> list);

} // namespace kevra
