/*
 * Builds the touch panels of the ordering screens: for a panel, a query that lists its rows and a
 * kind that turns a row into a slot's caption, price, tick, picture and style. A kind may read
 * fields that exist only because the matching query selects them, so the two must change together.
 * FullMenu, ChoiceGroups and SimpleMenu join them: a choice stores its code, reloads the panel
 * below it and notes the key of the first row shown. Ticks come from the caller's marks, looked up
 * by fixed-width text keys, so caller and panel must build those keys alike.
 */
#include "frontdesk/menu/menu_panels.h"

#include "base/text.h"
#include "framework/touch/touch_key.h"
#include "frontdesk/menu/menu_tables.h"

#include <QFileInfo>

namespace kevra {

namespace {

// The kind's own style, which its goods fall back on.
constexpr auto kindColour = numberField("kindcolour", 10, 0);
// goodsOf selects both fields under these names by subquery, and the look of the goods panel reads
// them back from the row.
constexpr auto kindFont = textField("kindfont", 40);

qint64 colourOf(const Row& row, const Column& field)
{
    return row.value(field).number().toInt64();
}

QString textOf(const Row& row, const Column& field)
{
    // Trimmed so that a field holding only blanks counts as empty, both for the font fallback in
    // orDefault and for the file test in showPicture.
    return row.value(field).text().trimmed();
}

QString orDefault(const QString& fontText, const QString& fallback)
{
    return fontText.isEmpty() ? fallback : fontText;
}

/// The row style of the full menu: the row's colours over the panel's, its font text or the default one.
PagedPanel::Look rowLook(const MenuLooks& looks, const Column& label, const Column& back, const Column& font)
{
    if (!looks.rowStyle)
        return {};
    // The columns and the default font text are copied into the function, because it runs later,
    // when the arguments it was built from may be gone.
    return [=, fallback = looks.fontText](const Row& row) {
        return SlotLook{storedColour(colourOf(row, label)), storedColour(colourOf(row, back)),
                        orDefault(textOf(row, font), fallback)};
    };
}

/// The row style of the simple menu, as its two switches allow.
PagedPanel::Look simpleLook(const MenuLooks& looks, const Column& label, const Column& back, const Column& font)
{
    return
        [=, labels = looks.simpleRowLabels, backs = looks.simpleRowBacks, fallback = looks.fontText](const Row& row) {
            // The label switch governs the font as well: with it off the row's font text is not
            // read and orDefault gives the default one. An invalid QColor stands for a colour that
            // the row does not supply.
            return SlotLook{labels ? storedColour(colourOf(row, label)) : QColor(),
                            backs ? storedColour(colourOf(row, back)) : QColor(),
                            orDefault(labels ? textOf(row, font) : QString(), fallback)};
        };
}

/// The style of a taste or set-meal item: no default font text behind a blank one.
PagedPanel::Look itemLook(const MenuLooks& looks, const Column& label, const Column& back, const Column& font)
{
    // The empty function is a valid result here: inEnglishFace tests for it before calling, and
    // starts from a plain SlotLook instead.
    if (!looks.choiceRowStyle)
        return {};
    return [=](const Row& row) {
        return SlotLook{storedColour(colourOf(row, label)), storedColour(colourOf(row, back)), textOf(row, font)};
    };
}

PanelLook cleared(const MenuLooks& looks, const QColor& back)
{
    return {back, looks.fontName, looks.fontSize};
}

QString priceText(const MenuLooks& looks, const Decimal& price)
{
    // A zero price gives no text at all. With the default currency and no decimals, 120 shows as
    // NT$120.
    return price.isZero() ? QString() : looks.currency + "$" + price.toString(looks.priceDecimals);
}

QString supplementText(const MenuLooks& looks, const Decimal& price)
{
    if (price.isZero())
        return {};
    // Only a positive amount gets its sign here, since a negative number's text brings its own
    // minus: with no decimals, 10 shows as +10 and -5 as -5.
    return (price.isNegative() ? QString() : QString("+")) + price.toString(looks.priceDecimals);
}

/// The simple menu's paging keys read in Arial in English mode.
void inEnglishFont(const MenuLooks& looks, QWidget& widget)
{
    if (!looks.english)
        return;
    QFont font = widget.font();
    font.setFamily("Arial");
    widget.setFont(font);
}

PagedPanel::Fill captioned(const Column& caption)
{
    // The caption column is copied into the function, which is called again for each row that a
    // slot takes on.
    return [=](PanelSlot& slot, const Row& row) { slot.setCaption(textOf(row, caption)); };
}

/// The picture of the row's file in picture mode; none when the file is not there.
void showPicture(const MenuLooks& looks, PanelSlot& slot, const Row& row, const Column& path)
{
    const QString file = looks.simplePictures ? textOf(row, path) : QString();
    // The picture is set in either case, so that a slot which held another row's picture does not
    // keep it. The file test runs at each fill, so a file added later is found the next time its
    // row is shown.
    slot.setPicture(!file.isEmpty() && QFileInfo::exists(file) ? QPixmap(file) : QPixmap());
}

/// A taste or set-meal item, ticked while it is among the choices; a set-meal item also shows its quantity.
PagedPanel::Fill choiceItem(const MenuLooks& looks, const Column& caption, const Column& group, const Column& key,
                            const Column& price, ChoiceMarks marks, bool showsQuantity)
{
    // Holds its own copies of the looks, the columns and the marks. The marks are asked again at
    // each fill, so a tick follows the choices as they stand then.
    return [=](PanelSlot& slot, const Row& row) {
        slot.setCaption(textOf(row, caption));
        slot.setPriceText(supplementText(looks, row.value(price).number()));
        slot.setTickable(true);
        // The marks may be an empty function, as they are by default in menuPanelKind, and calling
        // an empty std::function throws; without marks nothing counts as chosen. The key has the
        // form that choiceKey gives, which the caller's marks must share.
        const std::optional<Decimal> chosen =
            marks ? marks(choiceKey(row.value(group).text(), row.value(key).number().toInt64())) : std::nullopt;
        slot.setTicked(chosen.has_value());
        const Decimal quantity = chosen.value_or(Decimal());
        // An item chosen with quantity 0 is ticked but has no note, while a quantity of 2 with no
        // decimals shows as X2. The note is written even when empty, to replace what the slot
        // showed before.
        slot.setNote(showsQuantity && !quantity.isZero() ? "X" + quantity.toString(looks.quantityDecimals) : QString());
    };
}

// Declared ahead because menuPanelKind, which has to stand outside the unnamed namespace, calls it
// before its definition further down.
PagedPanel::Kind menuPanelKindOf(MenuPanel panel, const MenuLooks& looks, ChoiceMarks marks);

/// In English mode the choice and simple-menu buttons write in Arial, whatever font their rows name.
PagedPanel::Kind inEnglishFace(PagedPanel::Kind kind)
{
    static const QString Face = "Arial";
    kind.cleared.fontName = Face;
    // The kind's own look is moved into the wrapper and runs first, so the row's colours stay and
    // only the font name is replaced. A kind without a look, such as the sizes, gets one here as
    // well.
    kind.look = [own = std::move(kind.look)](const Row& row) {
        SlotLook look = own ? own(row) : SlotLook{};
        // A font text is a comma-separated list that starts with the font name, and the parts
        // after the name are kept. Splitting a blank text gives one part, so it becomes "Arial,0",
        // as does a name without a comma; "Kai,14" becomes "Arial,14".
        QStringList parts = look.font.trimmed().split(',');
        if (parts.size() < 2)
            parts = {QString(), "0"};
        parts[0] = Face;
        look.font = parts.join(',');
        return look;
    };
    return kind;
}

/// The menu, kind and group buttons, whose touch loads the panel below them, sink at a touch on their caption; a
/// line's taste only redraws there; the others' touch area covers them whole.
PagedPanel::Kind::Caption captionTouch(MenuPanel panel)
{
    using enum PagedPanel::Kind::Caption;
    switch (panel) {
    case MenuPanel::Menus:
    case MenuPanel::Kinds:
    case MenuPanel::TasteGroups:
    case MenuPanel::SetGroups:
    case MenuPanel::SimpleMenus:
        return Sinks;
    case MenuPanel::Tastes:
        return Redraws;
    // Goods, sizes, taste items, set-meal items and simple items end here, and so would a new
    // panel that is not listed above.
    default:
        return Touches;
    }
}

PanelSource source(const MenuData& data, Query query)
{
    return {data.database, std::move(query), data.remote};
}

/// A panel whose pages count only the rows that have a name, though a page lists every row.
PanelSource named(const MenuData& data, const Query& query, const Column& name)
{
    // The condition goes only into a copy that is used for counting; the listing query stays as it
    // was. With 12 rows of which 2 have an empty name, the count is 10 while the listing still
    // holds 12.
    PanelSource listed = source(data, query);
    listed.counted = query.where(name != QString());
    return listed;
}

} // namespace

QString menuCode(const QString& menu)
{
    // Cutting comes first and the blanks go last, so a code passed blank-filled and the same code
    // passed bare compare alike: "A1" with eight blanks after it gives "A1". The result is not
    // padded.
    return withoutTrailingBlanks(cutToWidth(menu, 10));
}

QString choiceKey(const QString& group, qint64 item)
{
    // The group is cut and then padded, so the item always starts after a width of 20. Group "A1"
    // with item 7 gives "A1", 18 blanks, 9 more blanks and "7". An item number of more than 10
    // digits is not cut and makes the key longer.
    return padToWidth(cutToWidth(group, 20), 20) + QString::number(item).rightJustified(10);
}

PagedPanel::Kind menuPanelKind(MenuPanel panel, const MenuLooks& looks, ChoiceMarks marks)
{
    // The kind is built first and finished here, since neither the caption's touch behaviour nor
    // the English face is set by menuPanelKindOf.
    PagedPanel::Kind kind = menuPanelKindOf(panel, looks, std::move(marks));
    kind.caption = captionTouch(panel);
    // The full menu's menus, kinds and goods, and the two group panels, keep their own fonts in
    // English mode too.
    switch (panel) {
    case MenuPanel::Sizes:
    case MenuPanel::TasteItems:
    case MenuPanel::SetItems:
    case MenuPanel::SimpleMenus:
    case MenuPanel::SimpleItems:
    case MenuPanel::Tastes:
        return looks.english ? inEnglishFace(std::move(kind)) : kind;
    default:
        return kind;
    }
}

namespace {

// Joins each panel's fill, row look and cleared look. The columns named here must be among those
// that the panel's query returns, or the fill and the look have nothing to read.
PagedPanel::Kind menuPanelKindOf(MenuPanel panel, const MenuLooks& looks, ChoiceMarks marks)
{
    switch (panel) {
    case MenuPanel::Menus:
        return {captioned(tsmenu::tsmname), rowLook(looks, tsmenu::tsmcolor, tsmenu::tsmbcolor, tsmenu::tsmfont),
                cleared(looks, looks.menuBack)};
    case MenuPanel::Kinds:
        return {captioned(tsmmk::mkdname), rowLook(looks, tsmmk::tskcolor, tsmmk::tskbcolor, tsmmk::tskfont),
                cleared(looks, looks.kindBack)};
    case MenuPanel::Goods: {
        PagedPanel::Look look;
        // Stays empty when the rows bring no style of their own, just as rowLook returns an empty
        // function.
        if (looks.rowStyle) {
            // The goods' label colour over the kind's, its font text over the kind's over the default.
            look = [fallback = looks.fontText](const Row& row) {
                // A label colour of 0 or below counts as not set: with 0 on the goods and 255 on
                // the kind, 255 is used. The back colour has no such step and is taken from the
                // goods alone.
                const qint64 own = colourOf(row, tsmmg::tsgcolor);
                return SlotLook{storedColour(own > 0 ? own : colourOf(row, kindColour)),
                                storedColour(colourOf(row, tsmmg::tsgbcolor)),
                                orDefault(textOf(row, tsmmg::tsgfont), orDefault(textOf(row, kindFont), fallback))};
            };
        }
        return {[looks](PanelSlot& slot, const Row& row) {
                    slot.setCaption(textOf(row, tsmmg::goodname2));
                    // This price is not a field of the menu's goods table but the one that goodsOf
                    // works out for each row.
                    slot.setPriceText(priceText(looks, row[menuPrice]));
                },
                look, cleared(looks, looks.goodsBack)};
    }
    case MenuPanel::Sizes:
        // Paged as the other choice panels, so that a goods with more sizes than slots reaches them all.
        return {[looks, marks](PanelSlot& slot, const Row& row) {
                    slot.setCaption(textOf(row, tsmmgs::sizename));
                    slot.setPriceText(priceText(looks, row[tsmmgs::listprice]));
                    slot.setTickable(true);
                    // The key is the size's number alone, without a group in front as in
                    // choiceKey: size 3 gives nine blanks and "3".
                    const QString key = QString::number(row.value(tsmmgs::pkno).number().toInt64()).rightJustified(10);
                    slot.setTicked(marks && marks(key).has_value());
                },
                {},
                cleared(looks, looks.choiceBack)};
    case MenuPanel::TasteGroups:
        return {captioned(groupName), {}, cleared(looks, looks.kindBack), true};
    case MenuPanel::SetGroups:
        return {captioned(tsmmgp::pkname), {}, cleared(looks, looks.kindBack), true};
    case MenuPanel::TasteItems:
        // The group and item columns go in as the two halves of choiceKey, in that order; swapping
        // them would still build but match no mark. Tastes pass false, so a quantity in the marks
        // is not shown.
        return {choiceItem(looks, tststm::tstname, tststm::gtstno, tststm::pkno, tststm::addprice, marks, false),
                itemLook(looks, tststm::gfontcolor, tststm::bbackcolor, tststm::gfontname),
                cleared(looks, looks.choiceBack)};
    case MenuPanel::SetItems:
        return {choiceItem(looks, tststgi::pkgoodname, tststgi::gtstno, tststgi::pkno, tststgi::addprice, marks, true),
                itemLook(looks, tststgi::gfontcolor, tststgi::bbackcolor, tststgi::gfontname),
                cleared(looks, looks.choiceBack)};
    case MenuPanel::SimpleMenus:
        return {.fill =
                    [looks](PanelSlot& slot, const Row& row) {
                        slot.setCaption(textOf(row, tsmenu::tsmname));
                        showPicture(looks, slot, row, tsmenu::photopath);
                    },
                .look = simpleLook(looks, tsmenu::tsmcolor, tsmenu::tsmbcolor, tsmenu::tsmfont),
                .cleared = cleared(looks, looks.kindBack)};
    case MenuPanel::SimpleItems:
        return {[looks](PanelSlot& slot, const Row& row) {
                    slot.setCaption(textOf(row, tsmenui::goodname));
                    slot.setPriceText(priceText(looks, row[tsmenui::saleprice]));
                    showPicture(looks, slot, row, tsmenui::photopath);
                },
                simpleLook(looks, tsmenui::tsgcolor, tsmenui::tsgbcolor, tsmenui::tsgfont),
                cleared(looks, looks.goodsBack)};
    case MenuPanel::Tastes:
        return {[looks, marks](PanelSlot& slot, const Row& row) {
                    slot.setCaption(textOf(row, taste::taname));
                    slot.setPriceText(supplementText(looks, row[taste::taprice]));
                    slot.setTickable(true);
                    // Tastes on a line are keyed by their code padded to width 10, not by a
                    // right-aligned number as the sizes are, so marks made for one panel do not
                    // fit the other.
                    slot.setTicked(marks && marks(padToWidth(row[taste::tasteno], 10)).has_value());
                },
                simpleLook(looks, taste::tstcolor, taste::tstbcolor, taste::tstfont), cleared(looks, looks.menuBack)};
    }
    // Each enumerator returns above, so this is reached only by a value outside the enum.
    return {};
}

} // namespace

PanelSource menusOf(const MenuData& data)
{
    return source(data, from(tsmenu::table).orderBy({tsmenu::tsmno}));
}

PanelSource kindsOf(const MenuData& data, const QString& menu)
{
    return named(data, from(tsmmk::table).where(tsmmk::tsmno == menuCode(menu)).orderBy({tsmmk::line_no}),
                 tsmmk::mkdname);
}

PanelSource goodsOf(const MenuData& data, const QString& menu, int kind)
{
    const QString code = menuCode(menu);
    // Makes a subquery for one style field of the chosen kind. Menu and kind are fixed for the
    // whole list, so all its goods carry the same two fallback values.
    const auto ofKind = [&](const Column& field) {
        return from(tsmmk::table).select({field}).where(tsmmk::tsmno == code && tsmmk::pkno == kind).scalar();
    };
    // The list price of the goods itself, found by its number. Where it is above zero it wins over
    // the menu's price: 0 there and 80 on the menu gives 80, while 90 there gives 90.
    const Expr goodsPrice = lookup(goods::listprice, goods::goodno, tsmmg::goodno);
    return named(data,
                 from(tsmmg::table)
                     .selectAll(tsmmg::table)
                     .select({when(goodsPrice > 0, goodsPrice, tsmmg::listprice).as(menuPrice),
                              ofKind(tsmmk::tskcolor).as(kindColour), ofKind(tsmmk::tskfont).as(kindFont)})
                     .where(tsmmg::tsmno == code && tsmmg::kpkno == kind)
                     .orderBy({tsmmg::line_no}),
                 tsmmg::goodname2);
}

PanelSource sizesOf(const MenuData& data, const MenuGoods& goods)
{
    // A goods is known only by menu, kind and goods number together, so all three are needed to
    // keep out the sizes of other goods.
    return source(data, from(tsmmgs::table)
                            .where(tsmmgs::tsmno == menuCode(goods.menu) && tsmmgs::kpkno == goods.kind
                                   && tsmmgs::gpkno == goods.goods)
                            .orderBy({tsmmgs::line_no}));
}

PanelSource tasteGroupsOf(const MenuData& data, const MenuGoods& goods, bool ownGroups)
{
    const QString code = menuCode(goods.menu);
    if (ownGroups) {
        // Both branches add the group's name under the same alias, because the rows hold only its
        // code and the panel's caption reads groupName whichever table they come from.
        return source(data,
                      from(tsmmgt::table)
                          .selectAll(tsmmgt::table)
                          .select({lookup(tstst::gtstname, tstst::gtstno, tsmmgt::gtstno).as(groupName)})
                          .where(tsmmgt::tsmno == code && tsmmgt::kpkno == goods.kind && tsmmgt::gpkno == goods.goods)
                          .orderBy({tsmmgt::line_no}));
    }
    // The kind's groups are shared by its goods, so the goods number plays no part here.
    return source(data, from(tsmmkt::table)
                            .selectAll(tsmmkt::table)
                            .select({lookup(tstst::gtstname, tstst::gtstno, tsmmkt::gtstno).as(groupName)})
                            .where(tsmmkt::tsmno == code && tsmmkt::kpkno == goods.kind)
                            .orderBy({tsmmkt::line_no}));
}

PanelSource tasteItemsOf(const MenuData& data, const QString& group)
{
    // The group code is cut to the same width of 20 that choiceKey uses and stripped of trailing
    // blanks, as menuCode does for menus.
    return named(data,
                 from(tststm::table)
                     .where(tststm::gtstno == withoutTrailingBlanks(cutToWidth(group, 20)))
                     .orderBy({tststm::line_no}),
                 tststm::tstname);
}

PanelSource setGroupsOf(const MenuData& data, const MenuGoods& goods)
{
    return source(data, from(tsmmgp::table)
                            .where(tsmmgp::tsmno == menuCode(goods.menu) && tsmmgp::kpkno == goods.kind
                                   && tsmmgp::gpkno == goods.goods)
                            .orderBy({tsmmgp::line_no}));
}

PanelSource setItemsOf(const MenuData& data, const QString& group)
{
    return named(data,
                 from(tststgi::table)
                     .where(tststgi::gtstno == withoutTrailingBlanks(cutToWidth(group, 20)))
                     .orderBy({tststgi::line_no}),
                 tststgi::pkgoodname);
}

PanelSource simpleMenusOf(const MenuData& data, bool byIndex)
{
    const Query shown = from(tsmenu::table).where(tsmenu::showmk == 1);
    // The menu code orders the menus that share an index, so that they keep a settled place among
    // the pages.
    return source(data, byIndex ? shown.orderBy({tsmenu::tindex, tsmenu::tsmno}) : shown.orderBy({tsmenu::tsmno}));
}

PanelSource simpleItemsOf(const MenuData& data, const QString& menu, bool byIndex)
{
    const Query items = from(tsmenui::table).where(tsmenui::tsmno == menuCode(menu));
    // Items with the same index are ordered by name, which is also the whole order when the index
    // is not used.
    return named(data,
                 byIndex ? items.orderBy({tsmenui::tiindex, tsmenui::goodname}) : items.orderBy({tsmenui::goodname}),
                 tsmenui::goodname);
}

PanelSource tastesOf(const MenuData& data)
{
    return source(data, from(taste::table).orderBy({taste::tasteno}));
}

FullMenu::FullMenu(const Messages& messages, const MenuLooks& looks, int menuSlots, int kindSlots, int goodsSlots,
                   int columns)
    : m_menus(messages, menuSlots, columns, menuPanelKind(MenuPanel::Menus, looks)),
      m_kinds(messages, kindSlots, columns, menuPanelKind(MenuPanel::Kinds, looks)),
      m_goods(messages, goodsSlots, columns, menuPanelKind(MenuPanel::Goods, looks))
{
}

bool FullMenu::showMenus(const MenuData& data)
{
    return m_menus.showFirst(menusOf(data));
}

bool FullMenu::chooseMenu(const MenuData& data, const QString& menu)
{
    m_menu = menu;
    // The goods are cleared before the kinds load, so that a failed load does not leave the former
    // menu's goods on show under the new one.
    m_goods.clear();
    if (!m_kinds.showFirst(kindsOf(data, menu)))
        return false;
    // A menu without kinds keeps the kind chosen before.
    if (const std::vector<PanelSlot*> shown = m_kinds.shown(); !shown.empty())
        m_kind = shown.front()->row()[tsmmk::pkno];
    // Also runs when the menu has no kinds, so the goods panel is still loaded for the new menu.
    return chooseKind(data, menu, m_kind);
}

bool FullMenu::chooseKind(const MenuData& data, const QString& menu, int kind)
{
    // Both codes are stored here as well, since a kind's touch may come straight to this method
    // without passing through chooseMenu.
    m_menu = menu;
    m_kind = kind;
    if (!m_goods.showFirst(goodsOf(data, menu, kind)))
        return false;
    // Changes only when at least one goods is shown; an empty list leaves the former number in
    // place.
    if (const std::vector<PanelSlot*> shown = m_goods.shown(); !shown.empty())
        m_firstGoods = shown.front()->row()[tsmmg::pkno];
    return true;
}

// The choice of tastes or set meal is fixed here for both panels and must agree with the queries
// picked later from m_of. Only the items get the marks, as groups are not ticked.
ChoiceGroups::ChoiceGroups(const Messages& messages, const MenuLooks& looks, Of of, int groupSlots, int itemSlots,
                           int columns, ChoiceMarks marks)
    : m_of(of), m_groups(messages, groupSlots, columns,
                         menuPanelKind(of == Of::Tastes ? MenuPanel::TasteGroups : MenuPanel::SetGroups, looks)),
      m_items(messages, itemSlots, columns,
              menuPanelKind(of == Of::Tastes ? MenuPanel::TasteItems : MenuPanel::SetItems, looks, std::move(marks)))
{
}

bool ChoiceGroups::showGroups(const MenuData& data, const MenuGoods& goods, bool ownGroups)
{
    // For a set meal ownGroups has no effect, because setGroupsOf always looks by the goods.
    return m_groups.showFirst(m_of == Of::Tastes ? tasteGroupsOf(data, goods, ownGroups) : setGroupsOf(data, goods));
}

bool ChoiceGroups::chooseGroup(const MenuData& data, const QString& group)
{
    m_group = group;
    if (!m_items.showFirst(m_of == Of::Tastes ? tasteItemsOf(data, group) : setItemsOf(data, group)))
        return false;
    // The two item tables have separate key columns; turning each into a Column gives both
    // branches one type. The key is read as a 64-bit number, the type that choiceKey takes for its
    // item.
    if (const std::vector<PanelSlot*> shown = m_items.shown(); !shown.empty())
        m_firstItem = shown.front()
                          ->row()
                          .value(m_of == Of::Tastes ? Column(tststm::pkno) : Column(tststgi::pkno))
                          .number()
                          .toInt64();
    return true;
}

SimpleMenu::SimpleMenu(const Messages& messages, const MenuLooks& looks, int menuSlots, int itemSlots, int tasteSlots,
                       int columns, ChoiceMarks tastesOnLine)
    : m_menus(messages, menuSlots, columns, menuPanelKind(MenuPanel::SimpleMenus, looks)),
      m_items(messages, itemSlots, columns, menuPanelKind(MenuPanel::SimpleItems, looks)),
      m_tastes(messages, tasteSlots, columns, menuPanelKind(MenuPanel::Tastes, looks, std::move(tastesOnLine)))
{
    if (looks.english) {
        for (PagedPanel* panel : {&m_menus, &m_items, &m_tastes}) {
            panel->setKeyCaptions("PgUp", "PgDn");
            inEnglishFont(looks, panel->previousKey());
            inEnglishFont(looks, panel->nextKey());
        }
    }
}

bool SimpleMenu::showMenus(const MenuData& data)
{
    // Local tables are always listed by index, remote ones only when serverSortsByIndex is set.
    // The flag is read at each call, so it has to be set before the menus are shown.
    return m_menus.showFirst(simpleMenusOf(data, !data.remote || serverSortsByIndex));
}

bool SimpleMenu::showTastes(const MenuData& data)
{
    return m_tastes.showFirst(tastesOf(data));
}

void SimpleMenu::onPaged(const std::function<void()>& paged)
{
    m_menus.onPaged(paged);
    m_items.onPaged(paged);
}

bool SimpleMenu::chooseMenu(const MenuData& data, const QString& menu)
{
    m_menu = menu;
    // Uses the same sorting rule as showMenus, so that menus and items follow one order. On
    // failure the new menu stays stored, but the first item is not updated.
    if (!m_items.showFirst(simpleItemsOf(data, menu, !data.remote || serverSortsByIndex)))
        return false;
    if (const std::vector<PanelSlot*> shown = m_items.shown(); !shown.empty())
        m_firstItem = shown.front()->row()[tsmenui::pkno];
    return true;
}

} // namespace kevra
