#pragma once

#include "framework/touch/paged_panel.h"

#include <optional>

namespace kevra {

/// The host's default fonts and colours for its buttons, whether rows bring their own, and how prices show.
struct MenuLooks {
    bool rowStyle = true;       ///< menus, kinds and goods take their rows' colours and fonts
    bool choiceRowStyle = true; ///< so do taste and set-meal items
    // The simple menu's two switches: a row's label colour and font, and its back colour.
    bool simpleRowLabels = true;
    bool simpleRowBacks = true;
    QString fontText; ///< the default font text, for a row that has none
    QString fontName;
    int fontSize = 0;
    QColor menuBack = Qt::white, kindBack = Qt::white, goodsBack = Qt::white, choiceBack = Qt::white;
    QString currency = "NT";
    int priceDecimals = 0;
    int quantityDecimals = 0;
    bool english = false; ///< the simple menu's paging keys read "PgUp" and "PgDn"
    /// The picture mode (`pimgmk`) of the simple menu's buttons: each shows its row's picture, and an item's touch
    /// may ask for its quantity.
    bool simplePictures = false;
};

/// Where the menu tables are read: the host's own, or those on the database server.
struct MenuData {
    Database* database = nullptr;
    bool remote = false;
};

/// A goods of a menu, as its taste and set-meal groups are found.
struct MenuGoods {
    QString menu;
    int kind = 0;
    int goods = 0;
};

/// The panels of the ordering screens. Each is one paged panel with a query and a look of its own.
enum class MenuPanel {
    Menus,
    Kinds,
    Goods,
    Sizes,
    TasteGroups,
    TasteItems,
    SetGroups,
    SetItems,
    SimpleMenus,
    SimpleItems,
    Tastes,
};

/// A choice made so far, by its key: the quantity, 0 where none is kept. Nothing when it is not chosen.
using ChoiceMarks = std::function<std::optional<Decimal>(const QString& key)>;

PagedPanel::Kind menuPanelKind(MenuPanel panel, const MenuLooks& looks, ChoiceMarks marks = {});

// Columns that a goods slot's row carries besides its menu-goods fields.
inline constexpr auto menuPrice = numberField("menuprice", 14, 4); ///< the goods' list price, else the menu's
inline constexpr auto groupName = textField("groupname", 40);      ///< of a taste group

/// The rows of each panel, in its order.
PanelSource menusOf(const MenuData& data);
PanelSource kindsOf(const MenuData& data, const QString& menu);
PanelSource goodsOf(const MenuData& data, const QString& menu, int kind);
/// A goods' sizes. Their panel ticks the size whose key, right-aligned in 10, the marks hold.
PanelSource sizesOf(const MenuData& data, const MenuGoods& goods);
/// A goods' own taste groups, or those of its kind.
PanelSource tasteGroupsOf(const MenuData& data, const MenuGoods& goods, bool ownGroups);
PanelSource tasteItemsOf(const MenuData& data, const QString& group);
PanelSource setGroupsOf(const MenuData& data, const MenuGoods& goods);
PanelSource setItemsOf(const MenuData& data, const QString& group);
/// In their sort index. The server lists menus and items by code and name unless the program asks for the index.
PanelSource simpleMenusOf(const MenuData& data, bool byIndex = true);
PanelSource simpleItemsOf(const MenuData& data, const QString& menu, bool byIndex = true);
PanelSource tastesOf(const MenuData& data);

/// A menu code as the tables key it: cut or filled to 10.
QString menuCode(const QString& menu);
/// A taste or set-meal group code followed by the item's key: 30 characters.
QString choiceKey(const QString& group, qint64 item);

/// The full ordering menu: the menus, the kinds of the chosen menu and the goods of the chosen kind.
class FullMenu {
public:
    FullMenu(const Messages& messages, const MenuLooks& looks, int menuSlots, int kindSlots, int goodsSlots,
             int columns);

    PagedPanel& menus() { return m_menus; }
    PagedPanel& kinds() { return m_kinds; }
    PagedPanel& goods() { return m_goods; }

    /// The chosen menu and kind, and the first goods shown.
    const QString& menu() const { return m_menu; }
    int kind() const { return m_kind; }
    int firstGoods() const { return m_firstGoods; }

    bool showMenus(const MenuData& data);
    /// A menu button's touch: its kinds, and the goods of its first kind.
    bool chooseMenu(const MenuData& data, const QString& menu);
    /// A kind button's touch: its goods.
    bool chooseKind(const MenuData& data, const QString& menu, int kind);

private:
    PagedPanel m_menus, m_kinds, m_goods;
    QString m_menu;
    int m_kind = 0;
    int m_firstGoods = 0;
};

/// The groups of a choice form over the items of the chosen group: the goods' taste groups, or its set-meal groups.
class ChoiceGroups {
public:
    enum class Of { Tastes, SetMeal };

    /// The marks tell the items already chosen.
    ChoiceGroups(const Messages& messages, const MenuLooks& looks, Of of, int groupSlots, int itemSlots, int columns,
                 ChoiceMarks marks);

    PagedPanel& groups() { return m_groups; }
    PagedPanel& items() { return m_items; }
    /// The chosen group, and the key of the first item shown.
    const QString& group() const { return m_group; }
    qint64 firstItem() const { return m_firstItem; }

    /// The goods' groups; taste groups may be its kind's instead of its own.
    bool showGroups(const MenuData& data, const MenuGoods& goods, bool ownGroups = true);
    /// A group button's touch: the first page of its items.
    bool chooseGroup(const MenuData& data, const QString& group);

private:
    Of m_of;
    PagedPanel m_groups, m_items;
    QString m_group;
    qint64 m_firstItem = 0;
};

/// The simple ordering menu: the menus, the items of the chosen menu and the tastes.
class SimpleMenu {
public:
    SimpleMenu(const Messages& messages, const MenuLooks& looks, int menuSlots, int itemSlots, int tasteSlots,
               int columns, ChoiceMarks tastesOnLine);

    PagedPanel& menus() { return m_menus; }
    PagedPanel& items() { return m_items; }
    PagedPanel& tastes() { return m_tastes; }

    const QString& menu() const { return m_menu; }
    int firstItem() const { return m_firstItem; }

    bool showMenus(const MenuData& data);
    bool showTastes(const MenuData& data);
    /// A simple-menu button's touch: the first page of its items.
    bool chooseMenu(const MenuData& data, const QString& menu);
    /// What follows each page that the menus' or the items' paging keys show: the host's refresh, which moves the
    /// order grid one row down. The tastes' keys move no grid.
    void onPaged(const std::function<void()>& paged);

    /// Whether the server lists in the sort index.
    bool serverSortsByIndex = false;

private:
    PagedPanel m_menus, m_items, m_tastes;
    QString m_menu;
    int m_firstItem = 0;
};

} // namespace kevra
