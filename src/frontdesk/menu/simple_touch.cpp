/*
 * Turns a touch of an item button into order lines and new totals. touchSimpleItem copies the
 * order, then a one-use SimpleTouch asks for the quantity, reads the item's row, offers flavours,
 * weighs and settles the price. addLines writes the item, a paired promotion and a set meal's
 * components, and finish recounts the boxes and totals. A StoreError on the way puts the copy
 * back.
 */
#include "frontdesk/menu/simple_touch.h"

#include "base/text.h"
#include "frontdesk/menu/menu_output.h"
#include "store/database.h"

namespace kevra {

namespace {

constexpr char Deskless[] = "VOLMARV070"; // the program that keeps the customer's price out

class SimpleTouch {
public:
    // Brings the menu code to a width of 10 and drops its trailing blanks; queries for the touched
    // item and its new line use this form. Station, order and button are held by reference and
    // must outlive the object.
    SimpleTouch(MenuStation& station, MenuOrder& order, const SimpleItemButton& button)
        : m_station(station), m_order(order), m_settings(station.settings), m_simple(station.settings.simple),
          m_words(LineWords::of(station.settings.common)), m_menu(withoutTrailingBlanks(fixedWidth(button.menu, 10))),
          m_button(button)
    {
    }

    bool run()
    {
        const QString name = m_button.name.trimmed();
        Decimal padQuantity = 1;
        if (m_simple.quantityPad && m_button.picture) {
            // A pad that gives no answer counts as 0 and ends the touch, with the order still
            // untouched.
            padQuantity = m_station.host.askQuantity(1).value_or(Decimal());
            if (padQuantity <= 0)
                return false;
        }
        const bool local = !m_station.onServer();
        const QString menuName = menuNameOf(m_menu);
        const Row item = itemOf(m_menu, m_button.item).value_or(Row(tsmenui::table));
        Decimal price = item[tsmenui::saleprice];

        FlavourChoice flavours;
        // Off the server, the chooser opens for goodtype 1 when the item has a flavour row.
        // Leaving it without a choice gives an empty one, and the item is still added.
        if (local && m_simple.flavourSets && item[tsmenui::goodtype] == 1
            && tables().exists(from(tsfset::table).where(tsfset::tsmno == m_menu && tsfset::pkno == m_button.item)))
            flavours = m_station.host.chooseFlavours({m_menu, m_button.item, name}).value_or(FlavourChoice());

        // From here there are two quantities. A weight replaces this one, which goes on the item's
        // own line, while components, paired lines and lastQuantity keep padQuantity: with 2 on
        // the pad and 0.35 on the scale, the item line gets 0.35 and its components 2.
        std::optional<Decimal> quantity = padQuantity;
        if (local && m_simple.weighs && item[tsmenui::weightmk] == 1)
            quantity = weight();

        if (!local && (m_simple.serverPrice == '1' || m_simple.serverPrice == '2') && m_simple.programCode != Deskless)
            price = customerPrice(price, item);

        // Without a weight no line is added, yet finish still runs and the touch counts as
        // handled.
        if (!quantity) {
            m_station.host.inform("讀取重量為0,請重試!");
            m_order.boxes.lastName.clear();
            m_order.boxes.lastQuantity = 0;
        } else {
            addLines(item, price, *quantity, padQuantity, flavours, menuName);
            m_order.boxes.lastName = name;
            m_order.boxes.lastQuantity = padQuantity;
        }
        finish();
        return true;
    }

private:
    Database& tables() { return m_station.tables(); }

    QString menuNameOf(const QString& menu) { return tables().lookup(tsmenu::tsmname, tsmenu::tsmno == menu); }

    std::optional<Row> itemOf(const QString& menu, int item)
    {
        return tables().first(from(tsmenui::table).where(tsmenui::tsmno == menu && tsmenui::pkno == item));
    }

    /// The first reading that is not 0, or none.
    std::optional<Decimal> weight()
    {
        // A setting of 0 or less still gives one reading.
        const int attempts = m_simple.scaleAttempts > 0 ? m_simple.scaleAttempts : 1;
        for (int attempt = 0; attempt < attempts; ++attempt)
            if (const Decimal read = m_station.host.readWeight(m_simple.scale); !read.isZero())
                return read;
        return std::nullopt;
    }

    // Mode '2' takes the item's mebprice. Otherwise the customer's discrate is the percentage of
    // the price to pay, so 120 at 85 becomes 102, rounded to the price decimals. A 0 in either
    // leaves the price as it was.
    Decimal customerPrice(const Decimal& price, const Row& item)
    {
        if (m_simple.serverPrice == '2')
            return item[tsmenui::mebprice].isZero() ? price : item[tsmenui::mebprice];
        const Decimal rate = tables().lookup(ctm::discrate, ctm::ctmno == m_order.header[outp::ctmno].trimmed());
        return rate.isZero() ? price : (price * rate * 0.01_d).rounded(m_settings.common.decimals.price);
    }

    // Builds the component lines apart from the order, since addLines has more reads to do before
    // it changes anything. They leave here without a key, batch or line number, which addLines
    // fills in.
    Lines componentsOf(const Decimal& padQuantity)
    {
        Lines components(opitem::table);
        const Rows parts = tables().rows(
            from(tststg_simple::table).where(tststg_simple::tsmno == m_menu && tststg_simple::pkno == m_button.item));
        for (const Row& part : parts) {
            Row& line = components.append();
            line.set(opitem::goodname2, '-' + part[tststg_simple::goodname].trimmed())
                .set(opitem::listprice, part[tststg_simple::saleprice])
                .set(opitem::okind, m_words.attached)
                .set(opitem::tradeqty, padQuantity)
                .set(opitem::mkdname, menuNameOf(part[tststg_simple::tsmno]))
                .set(opitem::tsmno, m_menu)
                .set(opitem::tsgno, m_button.item);
            // A component that names a menu item of its own points to that item and takes its
            // goodno; the others keep the set meal's menu and item.
            if (const QString own = part[tststg_simple::gtsmno]; !own.trimmed().isEmpty()) {
                const int ownItem = part[tststg_simple::igpkno];
                line.set(opitem::tsmno, own).set(opitem::tsgno, ownItem);
                line.set(opitem::goodno,
                         tables().lookup(tsmenui::goodno, tsmenui::tsmno == own && tsmenui::pkno == ownItem));
            }
        }
        return components;
    }

    // Adds the item, then the paired promotion with its allowance, then the components. If the
    // last line number is 3, the item gets 4, the paired item 5, its allowance 5.1 and the
    // components 6, 7 and on; without a promotion the components start at 5.
    void addLines(const Row& item, const Decimal& price, const Decimal& quantity, const Decimal& padQuantity,
                  const FlavourChoice& flavours, const QString& menuName)
    {
        Lines components = item[tsmenui::goodtype] == 2 ? componentsOf(padQuantity) : Lines(opitem::table);

        // Every read is done before the order changes, so a failed one leaves it as it was.
        std::optional<Row> paired = pairedPromotion();
        std::optional<Row> pairedItem;
        QString pairedMenuName;
        if (paired) {
            pairedItem = itemOf((*paired)[promo::mtsmno], (*paired)[promo::mpkno]);
            pairedMenuName = menuNameOf((*paired)[promo::mtsmno]);
        }

        Row& header = m_order.header;
        const int key = LineKey.next(header);
        const int batch = BatchKey.next(header);
        for (Row& component : components)
            component.set(opitem::bpkno, batch);
        const Decimal lineNo = lastLineNo(m_order.lines) + 1;
        // Kept as an index because later appends may move the rows; for the same reason `line`
        // must not be used once the paired lines are added.
        const int index = m_order.lines.size();
        Row& line = m_order.lines.append();
        // saleprice includes the flavour supplement and saleprice2 leaves it out: 100 with a
        // supplement of 10 gives 110 and 100.
        line.set(opitem::goodname2, m_button.name.trimmed())
            .set(opitem::tradeqty, quantity)
            .set(opitem::saleprice2, price)
            .set(opitem::cost, item[tsmenui::cost])
            .set(opitem::pkno, key)
            .set(opitem::bpkno, batch)
            .set(opitem::line_no, lineNo)
            .set(opitem::tsmno, m_menu)
            .set(opitem::tsgno, m_button.item)
            .set(opitem::notdis, item[tsmenui::nodismk])
            .set(opitem::mkdname, menuName)
            .set(opitem::goodno, item[tsmenui::goodno])
            .set(opitem::oaddpri, flavours.supplement)
            .set(opitem::omemo, flavours.codes)
            .set(opitem::rem, flavours.names)
            .set(opitem::saleprice, price + flavours.supplement);
        const QDate today = m_station.clock().date();
        const QDate first = item[tsmenui::probdate], last = item[tsmenui::proedate];
        // Both end days count, and a period missing either date is ignored. The promotion price
        // replaces the price passed in, a customer's price included, while the supplement still
        // comes on top: proprice 80 with a supplement of 10 gives 80 and 90.
        if (first.isValid() && last.isValid() && first <= today && today <= last)
            line.set(opitem::saleprice2, item[tsmenui::proprice])
                .set(opitem::saleprice, item[tsmenui::proprice] + flavours.supplement);

        Decimal lastNo = lineNo;
        if (paired) {
            lastNo = lineNo + 1;
            addPaired(*paired, pairedItem.value_or(Row(tsmenui::table)), pairedMenuName, padQuantity, lastNo);
        }

        std::vector<int> shown{index};
        for (Row& component : components) {
            lastNo += 1;
            component.set(opitem::line_no, lastNo);
            m_order.lines.rows.push_back(std::move(component));
        }
        // The components still have key 0 and get their keys here, after the paired lines have
        // taken theirs. Lines with a key are passed over, which keeps the paired promotion out of
        // `shown`.
        for (int i = 0; i < m_order.lines.size(); ++i)
            if (Row& each = m_order.lines.rows[i]; each[opitem::pkno] == 0) {
                each.set(opitem::pkno, LineKey.next(header));
                shown.push_back(i);
            }
        if (m_simple.secondScreen) {
            std::vector<const Row*> rows;
            for (int i : shown)
                rows.push_back(&m_order.lines.rows[i]);
            addSecondScreenLines(m_station, rows);
        }
    }

    std::optional<Row> pairedPromotion()
    {
        if (m_station.onServer() || !m_simple.pairedPromotion)
            return std::nullopt;
        const Row& header = m_order.header;
        const QDate day = header[outp::tradedate];
        const QString time = header[outp::tradetime];
        // Uses the order's trade date and time rather than the clock. Date and time are tested
        // apart, ends included, so a promotion from the 1st to the 30th, 14:00 to 17:00, holds
        // during those hours on each of these days. Times are compared as text and must share one
        // format.
        Expr condition = promo::pbdate <= day && day <= promo::pedate && promo::pbtime <= time && time <= promo::petime
                         && promo::pkno == m_button.item && promo::tsmno == m_menu && promo::promtype == 2;
        const QString service = header[outp::sendtype].trimmed();
        if (service == "內用")
            condition = condition && promo::forhere == 1;
        else if (service == "外帶")
            condition = condition && promo::togo == 1;
        else if (service == "外送")
            condition = condition && promo::delivery == 1;
        const Rows candidates =
            tables().rows(from(promo::table).where(condition).orderBy({promo::pedate, promo::pbtime, promo::promtype}));
        if (candidates.empty())
            return std::nullopt;
        // The host answers with a promotion number; a blank one, or one not among the candidates,
        // means no promotion.
        const QString chosen = m_station.host.choosePromotion(candidates).trimmed();
        if (chosen.isEmpty())
            return std::nullopt;
        for (const Row& candidate : candidates)
            if (candidate[promo::promono].trimmed() == chosen)
                return candidate;
        return std::nullopt;
    }

    // With promt2 1 the paired item is sold at mprice on a single line. Otherwise it keeps its
    // normal price and a second line takes mdis off: at 50 with an mdis of 10 and quantity 2, the
    // lines are 50 and -10, both with quantity 2.
    void addPaired(const Row& paired, const Row& item, const QString& menuName, const Decimal& quantity,
                   const Decimal& lineNo)
    {
        Row& header = m_order.header;
        const int key = LineKey.next(header);
        const int batch = BatchKey.next(header);
        const bool special = paired[promo::promt2] == 1;
        const Decimal price = special ? paired[promo::mprice] : item[tsmenui::saleprice];
        m_order.lines.append()
            .set(opitem::goodname2, item[tsmenui::goodname])
            .set(opitem::tradeqty, quantity)
            .set(opitem::saleprice, price)
            .set(opitem::saleprice2, price)
            .set(opitem::pkno, key)
            .set(opitem::cost, item[tsmenui::cost])
            .set(opitem::bpkno, batch)
            .set(opitem::line_no, lineNo)
            .set(opitem::tsmno, paired[promo::mtsmno])
            .set(opitem::tsgno, paired[promo::mpkno])
            .set(opitem::mkdname, menuName)
            .set(opitem::goodno, item[tsmenui::goodno]);
        if (special)
            return;
        const Decimal allowance = paired[promo::mdis];
        QString title = "搭配促銷單品折讓";
        if (m_simple.allowanceNamesAmount)
            title += '(' + allowance.toString(m_settings.common.decimals.price) + "元)";
        // The 0.1 places the allowance right after its item without using up a whole number, and
        // the shared batch ties the two together.
        m_order.lines.append()
            .set(opitem::goodname2, title)
            .set(opitem::saleprice, -allowance)
            .set(opitem::saleprice2, -allowance)
            .set(opitem::tradeqty, quantity)
            .set(opitem::line_no, lineNo + 0.1_d)
            .set(opitem::bpkno, batch)
            .set(opitem::okind, Discounted) // in either language
            .set(opitem::pkno, LineKey.next(header))
            .set(opitem::datakind, 1)
            .set(opitem::discname, "單品折讓")
            .set(opitem::mkdname, "單折");
    }

    void finish()
    {
        const Decimals& decimals = m_settings.common.decimals;
        m_order.boxes.lineCount = m_order.lines.size();
        m_order.boxes.quantity = simpleMenuQuantity(m_order.lines, m_words, decimals);
        totalOrder(m_order, m_words, decimals, m_order.header[outp::taxrate]);
        m_order.current = m_order.lines.empty() ? -1 : 0;
        if (m_simple.poleDisplay)
            m_order.toLastLine();
        // back() needs at least one line, and the order can still be empty here after a failed
        // weighing.
        if (!m_order.lines.empty())
            showSimpleMenuLine(m_station, m_order.lines.rows.back(), m_order.boxes);
        // The grid follows each touch one row down, so that lines added one by one each come under the cursor.
        m_order.advanceGrid();
    }

    MenuStation& m_station;
    MenuOrder& m_order;
    const MenuSettings& m_settings;
    const SimpleMenuSettings& m_simple;
    const LineWords m_words;
    const QString m_menu;
    const SimpleItemButton& m_button;
};

} // namespace

SimpleItemButton simpleItemOf(const Row& slot, bool picture)
{
    return {slot[tsmenui::goodname], slot[tsmenui::saleprice], slot[tsmenui::tsmno], slot[tsmenui::pkno], picture};
}

bool touchSimpleItem(MenuStation& station, MenuOrder& order, const SimpleItemButton& button)
{
    // A button with a blank name has no item to add; the touch is accepted and changes nothing.
    if (button.name.trimmed().isEmpty())
        return true;
    // A whole copy, since a touch changes lines, header and boxes together and a StoreError must
    // leave none of it half done.
    const MenuOrder before = order;
    try {
        return SimpleTouch(station, order, button).run();
    } catch (const StoreError&) {
        order = before;
        station.host.inform("無法建立通道,請重新進入系統");
        return false;
    }
}

} // namespace kevra
