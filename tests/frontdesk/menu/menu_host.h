#pragma once

#include "driver/station.h"
#include "frontdesk/menu/menu_panels.h"
#include "frontdesk/menu/menu_tables.h"

namespace kevra {

/// The tables of the ordering and table-map buttons, which only a host of theirs has; created for a test.
void createMenuTables(Database& database);

/// What the test host is built with: its panels' slots, the looks its buttons take, and whether it works against the
/// database server (`psqlquery`), given as a database of its own.
struct MenuHostSetup {
    MenuLooks looks;
    int columns = 4;
    int menuSlots = 6, kindSlots = 10, goodsSlots = 12;
    int simpleMenuSlots = 6, simpleItemSlots = 12, tasteSlots = 8;
    Database* server = nullptr;
};

/// A small ordering screen of both menus, as a restaurant's would be: the menus, kinds and goods of the full menu,
/// and the menus, items and tastes of the simple one. A touch on a menu or kind fills the panel below it.
class MenuHost : public Screen {
public:
    static constexpr char Name[] = "tsmenuhost";

    MenuHost(const Opening& opening, std::shared_ptr<const MenuHostSetup> setup);

    MenuData data() const;
    FullMenu& full() { return m_full; }
    SimpleMenu& simple() { return m_simple; }

    /// The taste codes of the simple menu's current line (`lcGnow_omemo`): ",", then each code in 10.
    QString lineTastes;

private:
    std::shared_ptr<const MenuHostSetup> m_setup;
    FullMenu m_full;
    SimpleMenu m_simple;
};

/// A station with the menu tables and the host registered.
class MenuHostTest : public StationTest {
protected:
    MenuHostTest();

    /// Opens the host; its menus are shown.
    Window openHost();
    MenuHost& host() { return static_cast<MenuHost&>(m_host.screen()); }

    std::shared_ptr<MenuHostSetup> setup = std::make_shared<MenuHostSetup>();

private:
    Window m_host{nullptr};
};

} // namespace kevra
