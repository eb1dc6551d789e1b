#pragma once

#include "shell/positions.h"
#include "shell/rights.h"

#include <vector>

namespace kevra {

struct MenuBar {
    enum class Kind {
        Screen,
        Reindex,  ///< closes the desk, runs its screen and ends the program
        Submenu,  ///< greyed while the module settings screen is open
        Reserved, ///< does nothing
        Exit,
    };

    QString prompt;
    /// The name that it opens; empty when it opens none.
    QString screen;
    std::optional<Cell> cell;
    /// The page of the module settings screen, from 1; 0 when the bar names none.
    int page = 0;
    std::vector<MenuBar> submenu;
    Kind kind = Kind::Screen;
    /// A line stands between it and the bar above, if there is one.
    bool separated = true;
    /// A module switch that greys the bar while it reads "0".
    const Position* moduleSwitch = nullptr;
};

struct MenuPad {
    QString prompt;
    std::vector<MenuBar> bars;
};

inline constexpr char ModuleSettingsScreen[] = "advmark";

/// From left to right.
const std::vector<MenuPad>& menuPads();
/// Every bar from the top of the first pad on, a submenu's bars right after its own.
std::vector<const MenuBar*> allMenuBars();
/// Null when no bar has that cell.
const MenuBar* menuBarAt(Cell cell);

} // namespace kevra
