/*
 * Turns one touch of a goods button into lines of the order. `touchGoods` copies the order and
 * runs a `GoodsTouch`, which reads the menu flags and prices, has the host ask for sizes, tastes
 * or set items, appends the goods line and passes it through the promotions. The components of a
 * set meal join the order only once the promotions have accepted the line. The customer display
 * comes last, because it reads the boxes and the cursor that the earlier steps set. A `StoreError`
 * that reaches `touchGoods` brings the copied order back.
 */
#include "frontdesk/menu/goods_touch.h"

#include "base/text.h"
#include "frontdesk/menu/choice_texts.h"
#include "frontdesk/menu/menu_output.h"
#include "frontdesk/menu/promotions.h"
#include "store/database.h"

namespace kevra {

namespace {

/// The flags of the menu goods; all 0 without its row.
struct MenuGoodsFlags {
    // Kept whole because `run` later takes the cost and the no-discount mark from it. Empty when
    // the menu has no such goods.
    std::optional<Row> row;
    int setMeal = 0, tasteGroups = 0, sizes = 0, setGroups = 0, stopped = 0, keyboard = 0, noService = 0;
    bool kindTastes = false;
};

MenuGoodsFlags flagsOf(Database& tables, const MenuGoods& goods)
{
    MenuGoodsFlags flags;
    flags.row = tables.first(
        from(tsmmg::table)
            .where(tsmmg::tsmno == goods.menu && tsmmg::kpkno == goods.kind && tsmmg::pkno == goods.goods));
    if (flags.row) {
        const Row& row = *flags.row;
        flags.setMeal = row[tsmmg::pakmark];
        flags.tasteGroups = row[tsmmg::tstqty];
        flags.sizes = row[tsmmg::sizeqty];
        flags.setGroups = row[tsmmg::pakqty];
        flags.stopped = row[tsmmg::stopmark];
        flags.keyboard = row[tsmmg::kbmark];
        flags.noService = row[tsmmg::nosmark];
    }
    // The goods' own taste groups come first; the kind's count is read only when the goods have
    // none. `kindTastes` then travels in the `ChoiceRequest`, so that the form knows whose groups
    // apply.
    if (flags.tasteGroups == 0) {
        const auto kind =
            tables.first(from(tsmmk::table).where(tsmmk::tsmno == goods.menu && tsmmk::pkno == goods.kind));
        if (kind) {
            flags.tasteGroups = (*kind)[tsmmk::tstqty];
            flags.kindTastes = true;
        }
    }
    return flags;
}

// Builds one attached line per chosen set item, still without line key, batch or display number.
// `run` fills those in, since they depend on the goods line and on the promotions.
Lines componentsOf(Database& tables, const MenuGoods& goods, const QString& setKeys)
{
    Lines components(opitem::table);
    for (const ChosenSetItem& chosen : chosenSetItems(tables, goods, setKeys)) {
        // An item chosen without a quantity counts as one.
        const Decimal quantity = chosen.quantity.isZero() ? Decimal(1) : chosen.quantity;
        const Row& item = chosen.item;
        components.append()
            .set(opitem::tradeqty, quantity)
            .set(opitem::tradeqty2, quantity)
            .set(opitem::okind, Attached)
            .set(opitem::goodname2, '-' + item[tststgi::pkgoodname].trimmed())
            .set(opitem::pmemo, choiceKey(item[tststgi::gtstno], item[tststgi::pkno].toInt64()))
            .set(opitem::goodno, item[tststgi::goodno]);
    }
    return components;
}

// Size "L" with taste "less ice" gives "L/less ice". The slash belongs to the tastes, so tastes
// without a size give "/less ice".
QString remarkOf(const ChoiceTexts& choice)
{
    QString remark = choice.sizeName.trimmed();
    if (!choice.tasteNames.trimmed().isEmpty())
        remark += '/' + choice.tasteNames.trimmed();
    return remark;
}

class GoodsTouch {
public:
    // The menu number is cut to 10 characters and loses its trailing blanks, so "A1   " and "A1"
    // look up the same rows. `m_button` stays a reference, so the button must outlive this object.
    GoodsTouch(MenuStation& station, MenuOrder& order, const GoodsButton& button)
        : m_station(station), m_order(order),
          m_settings(station.settings), m_goods{withoutTrailingBlanks(fixedWidth(button.menu, 10)), button.kind,
                                                button.goods},
          m_button(button)
    {
    }

    // The early returns all come before the header or the lines are changed, so they need no
    // restoring. From the line keys on, a failure is undone by `touchGoods`.
    bool run()
    {
        Database& tables = m_station.tables();
        OrderHost& host = m_station.host;
        const Decimals& decimals = m_settings.common.decimals;

        const MenuGoodsFlags flags = flagsOf(tables, m_goods);
        // From here on a `StoreError` gets the other of the two messages in `touchGoods`.
        m_readingFlags = false;
        if (flags.stopped == 1) {
            host.inform("此商品已停售");
            return false;
        }

        const QString goodno = m_button.goodno.trimmed();
        const auto item = tables.first(
            from(goods::table).select({goods::listprice, goods::cost, goods::scost}).where(goods::goodno == goodno));
        Decimal base = item ? (*item)[goods::listprice] : Decimal();
        Decimal cost = item ? (*item)[m_settings.full.standardCost ? goods::scost : goods::cost] : Decimal();
        // Later prices win: list price, then a button price above 0, then a size price other than
        // 0. With list 60, button 55 and size 70 the base is 70; a size without a price leaves 55.
        if (m_button.price > 0)
            base = m_button.price;

        ChoiceTexts choice;
        bool confirmed = false;
        const ChoiceRequest request{m_goods, flags.kindTastes};
        // A set meal skips this form even when it has sizes or tastes. An unconfirmed form may
        // have left texts behind, so they are cleared before anything reads them.
        if ((flags.sizes > 0 || flags.tasteGroups > 0) && flags.setMeal == 0) {
            confirmed = host.chooseSizeAndTaste(request, choice);
            if (!confirmed)
                choice = {};
            else if (!choice.sizePrice.isZero())
                base = choice.sizePrice;
        }
        Lines components(opitem::table);
        if (flags.setMeal == 1 && flags.setGroups > 0) {
            host.chooseSetMeal(request, choice);
            if (!choice.setKeys.isEmpty())
                components = componentsOf(tables, m_goods, choice.setKeys);
        }
        // Goods that offer choices are not added when none was made. A confirmed size and taste
        // form counts as an answer even with nothing ticked, so those goods go on at their base
        // price.
        const bool nothingChosen = choice.tasteKeys.isEmpty() && choice.sizeKey.isEmpty() && choice.setKeys.isEmpty();
        if (nothingChosen && (flags.sizes != 0 || flags.tasteGroups != 0 || flags.setMeal != 0) && !confirmed)
            return false;

        // The menu row's cost replaces the one read from the goods table, which stands only for
        // goods without a menu row.
        int noDiscount = 0;
        if (flags.row) {
            cost = (*flags.row)[tsmmg::cost];
            noDiscount = m_settings.full.readsNoDiscount ? (*flags.row)[tsmmg::notdis] : 0;
        }

        Row& header = m_order.header;
        const int key = LineKey.next(header);
        // The goods line and its components share this batch key, which is how they are found
        // again as one group.
        const int batch = BatchKey.next(header);
        for (Row& component : components)
            component.set(opitem::bpkno, batch)
                .set(opitem::tsmno, m_goods.menu)
                .set(opitem::tskno, m_goods.kind)
                .set(opitem::tsgno, m_goods.goods);

        // Taken before the new line is appended. If the highest number is 4, the line gets 5 and
        // `touched` starts at 6.
        const Decimal lineNo = lastLineNo(m_order.lines) + 1;
        const QString name = m_button.goodname.trimmed();
        // This reference points into the line vector and may dangle once more rows are added, so
        // it must not be used after `runPromotions`.
        Row& line = m_order.lines.append();
        line.set(opitem::goodname2, name)
            .set(opitem::goodno, goodno)
            .set(opitem::tradeqty, 1)
            .set(opitem::saleprice2, base)
            .set(opitem::cost, cost)
            .set(opitem::pkno, key)
            .set(opitem::bpkno, batch)
            .set(opitem::line_no, lineNo)
            .set(opitem::smemo, choice.sizeKey)
            .set(opitem::sizerem, choice.sizeName)
            .set(opitem::omemo, choice.tasteKeys)
            .set(opitem::orem, choice.tasteNames)
            .set(opitem::oaddpri, choice.tasteSupplement)
            .set(opitem::pmemo, choice.setKeys)
            .set(opitem::pgrem, choice.setNames)
            .set(opitem::paddpri, choice.setSupplement)
            .set(opitem::saleprice, base + choice.tasteSupplement + choice.setSupplement)
            .set(opitem::rem, remarkOf(choice))
            .set(opitem::tsmno, m_goods.menu)
            .set(opitem::tskno, m_goods.kind)
            .set(opitem::tsgno, m_goods.goods)
            .set(opitem::notdis, noDiscount)
            .set(opitem::nosmark, flags.noService);

        // The rate is the percentage still to be paid: 85 turns a price of 200 into 170. A rate of
        // 0 means no discount, not a free line. `saleprice2` keeps the base price, without
        // supplements or discount.
        if (m_settings.full.customerDiscount && noDiscount == 0) {
            const auto customer = tables.first(
                from(ctm::table).select({ctm::discrate}).where(ctm::ctmno == m_order.header[outp::ctmno].trimmed()));
            if (customer && !(*customer)[ctm::discrate].isZero())
                line.set(opitem::saleprice,
                         (line[opitem::saleprice] * (*customer)[ctm::discrate] * 0.01_d).rounded(decimals.price));
        }

        const int index = m_order.lines.size() - 1;
        TouchedLine touched{m_goods.menu, m_goods.goods, batch, index, lineNo + 1};
        const Refused refused = runPromotions(m_station, m_order, touched);

        const bool detail = m_settings.full.display == MenuDisplay::SecondScreen && m_settings.full.secondScreenLines;
        if (refused != Refused::No) {
            host.inform(refused == Refused::TimedSale ? "此商品為限時銷售" : "此商品為限時促銷");
            // One row is enough to take back here, because the components have not joined the
            // order yet. The keys already taken are not returned to the header.
            m_order.lines.rows.erase(m_order.lines.rows.begin() + index);
            m_order.toLastLine();
        } else {
            std::vector<const Row*> shown;
            for (Row& component : components) {
                // Numbering goes on from `touched.nextLineNo` as it stands after the promotions,
                // not from `lineNo`.
                component.set(opitem::line_no, touched.nextLineNo).set(opitem::pkno, LineKey.next(header));
                touched.nextLineNo += 1;
            }
            const int firstNew = index;
            for (Row& component : components)
                m_order.lines.rows.push_back(std::move(component));
            LineKey.handOut(header, m_order.lines);
            if (detail) {
                // Pointers are collected only after the last `push_back`, which could have moved
                // the rows. Starting at the goods line also takes in rows that the promotions put
                // behind it.
                for (int i = firstNew; i < m_order.lines.size(); ++i)
                    shown.push_back(&m_order.lines.rows[i]);
                addSecondScreenLines(m_station, shown);
            }
            m_order.boxes.lastName = name;
            m_order.boxes.lastQuantity = 1;
            m_order.boxes.lineCount = m_order.lines.size();
            m_order.boxes.quantity = fullMenuQuantity(m_order.lines, LineWords::of(m_settings.common));
        }

        const Decimal rate = m_settings.full.headerTaxRate ? m_order.header[outp::taxrate] : Decimal(5);
        // Also runs after a refusal, so that the total matches the lines that remain.
        totalOrder(m_order, LineWords::of(m_settings.common), decimals, rate);

        m_order.toLastLine();
        // `toLastLine` may have left the cursor on a component. The first line of the batch
        // becomes current again, so that the quantity is entered for the goods; a mobile station
        // moves the cursor but opens no editor.
        if (flags.keyboard == 1 && refused == Refused::No) {
            for (int i = 0; i < m_order.lines.size(); ++i)
                if (m_order.lines.rows[i][opitem::bpkno] == batch) {
                    m_order.current = i;
                    if (!m_settings.common.mobile)
                        host.editQuantity(i);
                    break;
                }
        }
        show();
        return refused == Refused::No;
    }

    bool readingFlags() const { return m_readingFlags; }

private:
    // There is no current line when the very first goods of an order were refused; the display
    // then keeps what it showed.
    void show()
    {
        const Row* line = m_order.currentLine();
        if (!line)
            return;
        const FullMenuSettings& full = m_settings.full;
        if (full.display == MenuDisplay::Pole) {
            if (full.poleModel == '0' || full.poleModel == '1')
                sendToPole(m_station, fullMenuPoleRows(m_settings, *line, m_order.boxes.total));
            else
                sendToDigits(m_station, digitsFor(m_settings.common, *line, m_order.boxes.total));
        } else if (full.display == MenuDisplay::SecondScreen) {
            writeSecondScreenSummary(m_station, *line, m_order.boxes.lineCount, m_order.boxes.total);
        }
    }

    MenuStation& m_station;
    MenuOrder& m_order;
    const MenuSettings& m_settings;
    const MenuGoods m_goods;
    const GoodsButton& m_button;
    // True until `flagsOf` has returned; it only selects the message after a `StoreError`.
    bool m_readingFlags = true;
};

} // namespace

bool touchGoods(MenuStation& station, MenuOrder& order, const GoodsButton& button)
{
    if (button.goodname.trimmed().isEmpty())
        return false;
    // A full copy, so lines, header counters, boxes and cursor all go back together. Failed writes
    // to the second monitor do not lead here, since `menu_output.cpp` catches them itself.
    const MenuOrder before = order;
    GoodsTouch touch(station, order, button);
    try {
        return touch.run();
    } catch (const StoreError&) {
        // Half a touch is no line: what it added and the keys it took go back.
        order = before;
        station.host.inform(touch.readingFlags() ? "通道無法建立,請重新進入系統" : "無法建立通道,請重新進入系統");
        return false;
    }
}

GoodsButton goodsButtonOf(const Row& slot)
{
    // The values follow the declaration order of `GoodsButton`. The kind and the goods number are
    // both `int`, so swapping them would still compile.
    return {slot[tsmmg::goodno], slot[tsmmg::goodname2], slot[menuPrice],
            slot[tsmmg::tsmno],  slot[tsmmg::kpkno],     slot[tsmmg::pkno]};
}

QString goodsPriceText(const GoodsButton& button, const MenuCommon& common)
{
    return menuPriceText(button.price, common);
}

} // namespace kevra
