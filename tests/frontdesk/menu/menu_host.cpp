/*
 * Builds the screen that menu tests open, with the full and the simple menu in one strip, and the
 * fixture that creates its tables and registers it. A touch on a menu or kind button passes the
 * keys of its row to chooseMenu or chooseKind, and data() names the source afresh at each touch.
 */
#include "menu_host.h"

#include "framework/screens.h"

namespace kevra {

void createMenuTables(Database& database)
{
    for (const Table* table : menuTables())
        database.createTable(*table);
}

namespace {

QWidget* titled(const QString& title, QWidget* panel)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(panel);
    return box;
}

} // namespace

// The looks and slots are read through m_setup because the parameter has been moved from, so
// m_setup must be declared ahead of m_full and m_simple.
MenuHost::MenuHost(const Opening& opening, std::shared_ptr<const MenuHostSetup> setup)
    : Screen(opening, Keyboard::Touch), m_setup(std::move(setup)),
      m_full(*this, m_setup->looks, m_setup->menuSlots, m_setup->kindSlots, m_setup->goodsSlots, m_setup->columns),
      m_simple(*this, m_setup->looks, m_setup->simpleMenuSlots, m_setup->simpleItemSlots, m_setup->tasteSlots,
               m_setup->columns, [this](const QString& code) -> std::optional<Decimal> {
                   // lineTastes is read at each call, so later changes to it count. The leading
                   // comma ties the match to the start of a key, and the zero returned only says
                   // that the taste is chosen.
                   if (!isBlank(lineTastes) && lineTastes.contains("," + code))
                       return Decimal();
                   return std::nullopt;
               })
{
    setTitle("點餐測試畫面");
    m_full.menus().onTouch([this](PanelSlot& slot) { m_full.chooseMenu(data(), slot.row()[tsmenu::tsmno]); });
    m_full.kinds().onTouch(
        [this](PanelSlot& slot) { m_full.chooseKind(data(), slot.row()[tsmmk::tsmno], slot.row()[tsmmk::pkno]); });
    m_simple.menus().onTouch([this](PanelSlot& slot) { m_simple.chooseMenu(data(), slot.row()[tsmenu::tsmno]); });

    auto* full = new QWidget;
    auto* fullColumn = new QVBoxLayout(full);
    fullColumn->addWidget(titled("菜單", &m_full.menus()));
    fullColumn->addWidget(titled("類別", &m_full.kinds()));
    fullColumn->addWidget(titled("商品", &m_full.goods()));
    auto* simple = new QWidget;
    auto* simpleColumn = new QVBoxLayout(simple);
    simpleColumn->addWidget(titled("簡易菜單", &m_simple.menus()));
    simpleColumn->addWidget(titled("品項", &m_simple.items()));
    simpleColumn->addWidget(titled("口味", &m_simple.tastes()));
    setBody(Strip{Item(full), Item(simple)});
    m_full.showMenus(data());
    m_simple.showMenus(data());
    m_simple.showTastes(data());
}

MenuData MenuHost::data() const
{
    // A server in the setup takes precedence over the screen's own database, and the flag tells
    // which one was used.
    if (m_setup->server)
        return {m_setup->server, true};
    return {&db(), false};
}

MenuHostTest::MenuHostTest()
{
    // The tables have to exist before the host opens, as its constructor shows the menus straight
    // away.
    createMenuTables(db);
    station.registry().add<MenuHost>(MenuHost::Name, std::shared_ptr<const MenuHostSetup>(setup));
}

Window MenuHostTest::openHost()
{
    m_host = station.ask(MenuHost::Name);
    return m_host;
}

} // namespace kevra
