/*
 * Keeps a customer's choice of size, tastes and set items for a menu item as texts, and derives
 * names and prices from them. The key lists are comma-led entries of fixed width, read back by
 * position. Touching a taste or set item takes it out if it is there; otherwise the group's limits
 * are checked before it is added. Names and supplements are then rebuilt from the database rows
 * rather than adjusted, so they follow the keys. The caller owns the ChoiceTexts and passes it to
 * each call.
 */
#include "frontdesk/menu/choice_texts.h"

#include "frontdesk/menu/menu_order.h"
#include "store/database.h"

namespace kevra {

namespace {

// An entry is a key of 30 characters, the group in the first 20; a set item's entry adds its
// quantity in 5 more. Changing a width makes texts already stored unreadable.
constexpr int KeyWidth = 30;
constexpr int QuantityWidth = 5;

// The leading comma yields an empty first part, which is skipped: ",a,b" gives a and b. A key must
// therefore hold no comma itself.
QStringList entries(const QString& text)
{
    return text.split(',', Qt::SkipEmptyParts);
}

QString joined(const QStringList& entries)
{
    QString text;
    for (const QString& entry : entries)
        text += ',' + entry;
    return text;
}

QString groupOf(const QString& entry)
{
    return entry.left(20);
}

/// Without the entries of the group, or only without the one item.
QString without(const QString& text, const QString& key, bool wholeGroup)
{
    // Only the key part is compared, so a set item is found whatever quantity follows it.
    QStringList kept;
    for (const QString& entry : entries(text))
        if (wholeGroup ? groupOf(entry) != groupOf(key) : entry.left(KeyWidth) != key)
            kept << entry;
    return joined(kept);
}

// Counts the group's other entries; the key itself is left out.
int chosenOfGroup(const QString& text, const QString& key)
{
    int count = 0;
    for (const QString& entry : entries(text))
        count += groupOf(entry) == groupOf(key) && entry.left(KeyWidth) != key;
    return count;
}

std::optional<QString> entryOf(const QString& text, const QString& key)
{
    for (const QString& entry : entries(text))
        if (entry.left(KeyWidth) == key)
            return entry;
    return std::nullopt;
}

// A blank or unreadable quantity counts as zero.
Decimal quantityOf(const QString& entry)
{
    return Decimal::parse(entry.mid(KeyWidth, QuantityWidth).trimmed()).value_or(Decimal());
}

// The comma in front lets callers string the results together and cut the first one off. A
// supplement of 10 gives ",name(+10)"; zero adds nothing to the name.
QString withPrice(const Row& item, const Column& name, const Decimal& added)
{
    QString text = ',' + item.value(name).as<QString>().trimmed();
    if (!added.isZero())
        text += "(+" + added.rounded(0).toString(0) + ')';
    return text;
}

/// The limits of an item, from its row.
struct ItemRule {
    // Above zero, a new choice replaces the others of its group.
    int one = 0;
    // The most items of the group that may be chosen together; zero or less sets no limit.
    int most = 0;
};

/// False, having said so, when the group may not take one more.
bool admits(OrderHost& host, const ItemRule& rule, const QString& chosen, const QString& key)
{
    // A group that allows one choice skips the limit, since the caller clears it before adding.
    // With a limit of 2, a third item finds 2 others chosen and is refused.
    if (rule.one > 0 || rule.most <= 0 || chosenOfGroup(chosen, key) < rule.most)
        return true;
    host.inform(QString("最多只能選%1項").arg(rule.most));
    return false;
}

// The groups hang either on the kind or on the single goods, as the request says. Rows come in
// group order, then item order, and the names shown keep that order.
Rows tasteItems(Database& tables, const ChoiceRequest& request)
{
    const MenuGoods& goods = request.goods;
    const Rows groups = request.kindTastes
                            ? tables.rows(from(tsmmkt::table)
                                              .where(tsmmkt::tsmno == goods.menu && tsmmkt::kpkno == goods.kind)
                                              .orderBy({tsmmkt::line_no}))
                            : tables.rows(from(tsmmgt::table)
                                              .where(tsmmgt::tsmno == goods.menu && tsmmgt::kpkno == goods.kind
                                                     && tsmmgt::gpkno == goods.goods)
                                              .orderBy({tsmmgt::line_no}));
    Rows items;
    for (const Row& group : groups) {
        const QString code = request.kindTastes ? group[tsmmkt::gtstno] : group[tsmmgt::gtstno];
        Rows ofGroup = tables.rows(from(tststm::table).where(tststm::gtstno == code).orderBy({tststm::line_no}));
        items.insert(items.end(), ofGroup.begin(), ofGroup.end());
    }
    return items;
}

Rows setItems(Database& tables, const MenuGoods& goods)
{
    Rows items;
    const Rows groups = tables.rows(
        from(tsmmgp::table)
            .where(tsmmgp::tsmno == goods.menu && tsmmgp::kpkno == goods.kind && tsmmgp::gpkno == goods.goods)
            .orderBy({tsmmgp::line_no}));
    for (const Row& group : groups) {
        Rows ofGroup = tables.rows(
            from(tststgi::table).where(tststgi::gtstno == group[tsmmgp::gtstno]).orderBy({tststgi::line_no}));
        items.insert(items.end(), ofGroup.begin(), ofGroup.end());
    }
    return items;
}

} // namespace

// The blank test comes first because an empty key would convert to 0 and match a size numbered 0.
bool sizeChosen(const ChoiceTexts& texts, qint64 size)
{
    return !texts.sizeKey.trimmed().isEmpty() && texts.sizeKey.trimmed().toLongLong() == size;
}

bool tasteChosen(const ChoiceTexts& texts, const QString& group, qint64 item)
{
    return entryOf(texts.tasteKeys, choiceKey(group, item)).has_value();
}

// Nothing means not chosen; a chosen item with quantity zero still returns a value.
std::optional<Decimal> setItemChosen(const ChoiceTexts& texts, const QString& group, qint64 item)
{
    const auto entry = entryOf(texts.setKeys, choiceKey(group, item));
    return entry ? std::optional(quantityOf(*entry)) : std::nullopt;
}

// Walks the goods' own set items, so the result has their order, not the order of touching, and
// keys that belong to none of them are left out.
std::vector<ChosenSetItem> chosenSetItems(Database& tables, const MenuGoods& goods, const QString& setKeys)
{
    std::vector<ChosenSetItem> chosen;
    for (Row& item : setItems(tables, goods))
        if (const auto entry = entryOf(setKeys, choiceKey(item[tststgi::gtstno], item[tststgi::pkno].toInt64())))
            chosen.push_back({std::move(item), quantityOf(*entry)});
    return chosen;
}

// Touching the chosen size again clears it. Name and price are reset before the lookup, so no
// values of the former size remain when the size is cleared or has no row.
void touchSize(Database& tables, const MenuGoods& goods, ChoiceTexts& texts, qint64 size)
{
    texts.sizeKey = sizeChosen(texts, size) ? QString() : rightAligned(size, 10);
    texts.sizeName.clear();
    texts.sizePrice = 0;
    if (texts.sizeKey.isEmpty())
        return;
    const auto row = tables.first(from(tsmmgs::table)
                                      .where(tsmmgs::kpkno == goods.kind && tsmmgs::tsmno == goods.menu
                                             && tsmmgs::gpkno == goods.goods && tsmmgs::pkno == Decimal(size))
                                      .orderBy({tsmmgs::line_no}));
    if (row) {
        texts.sizeName = (*row)[tsmmgs::sizename].trimmed();
        texts.sizePrice = (*row)[tsmmgs::listprice];
    }
}

// Returns false only when the group's limit refuses the item, and then the texts are unchanged.
bool touchTaste(Database& tables, OrderHost& host, const ChoiceRequest& request, ChoiceTexts& texts,
                const QString& group, qint64 item)
{
    const QString key = choiceKey(group, item);
    if (tasteChosen(texts, group, item)) {
        texts.tasteKeys = without(texts.tasteKeys, key, false);
    } else {
        const auto row =
            tables.first(from(tststm::table).where(tststm::gtstno == group && tststm::pkno == Decimal(item)));
        // An item without a row has no limits.
        const ItemRule rule{row ? (*row)[tststm::oneflag] : 0, row ? (*row)[tststm::maxflag].toInt() : 0};
        if (!admits(host, rule, texts.tasteKeys, key))
            return false;
        // The group is emptied before the new key is added; the other way round, the new key would
        // go too.
        if (rule.one > 0)
            texts.tasteKeys = without(texts.tasteKeys, key, true);
        texts.tasteKeys += ',' + key;
    }
    QString names;
    Decimal supplement;
    for (const Row& taste : tasteItems(tables, request))
        if (tasteChosen(texts, taste[tststm::gtstno], taste[tststm::pkno].toInt64())) {
            names += withPrice(taste, tststm::tstname, taste[tststm::addprice]);
            supplement += taste[tststm::addprice];
        }
    // Drops the leading comma, which the key list keeps.
    texts.tasteNames = names.mid(1);
    texts.tasteSupplement = supplement;
    return true;
}

// Returns false when the limit refuses the item or the quantity question is cancelled. Both happen
// before the first change, so the texts stay as they were.
bool touchSetItem(Database& tables, OrderHost& host, const MenuCommon& common, const MenuGoods& goods,
                  ChoiceTexts& texts, const QString& group, qint64 item)
{
    const QString key = choiceKey(group, item);
    if (const auto chosen = setItemChosen(texts, group, item); chosen) {
        texts.setKeys = without(texts.setKeys, key, false);
    } else {
        const auto row =
            tables.first(from(tststgi::table).where(tststgi::gtstno == group && tststgi::pkno == Decimal(item)));
        const ItemRule rule{row ? (*row)[tststgi::oneflag] : 0, row ? (*row)[tststgi::maxflag].toInt() : 0};
        if (!admits(host, rule, texts.setKeys, key))
            return false;
        Decimal quantity = 1;
        // Only items flagged for it ask for a quantity; the others count as 1.
        if (row && (*row)[tststgi::qtyflag] == 1) {
            const auto answer = host.askQuantity(0);
            if (!answer)
                return false;
            quantity = *answer;
        }
        if (rule.one > 0)
            texts.setKeys = without(texts.setKeys, key, true);
        // The quantity is stored as a whole number, right-aligned: 2 becomes four blanks and "2",
        // which quantityOf() trims again.
        texts.setKeys += ',' + key + rightAligned(quantity.rounded(0).toInt(), QuantityWidth);
    }
    // The head of the group last touched governs the whole set.
    const auto head = tables.first(from(tststg_choice::table).where(tststg_choice::gtstno == group));
    const bool perUnit = head && (*head)[tststg_choice::addmark] != 0;
    const Decimal fixed = head ? (*head)[tststg_choice::taddpri] : Decimal();
    QString names;
    Decimal supplement;
    for (const ChosenSetItem& chosen : chosenSetItems(tables, goods, texts.setKeys)) {
        const Decimal added = chosen.item[tststgi::addprice];
        // With an added price of 10 and a quantity of 3, a per-unit group shows and adds 30;
        // otherwise it is 10, whatever the quantity.
        if (perUnit) {
            names += withPrice(chosen.item, tststgi::pkgoodname, added * chosen.quantity);
            supplement += (added * chosen.quantity).rounded(common.decimals.amount);
        } else {
            names += withPrice(chosen.item, tststgi::pkgoodname, added);
            supplement += added;
        }
    }
    texts.setNames = names.mid(1);
    // A fixed amount above zero replaces the sum: 50 stands even if the items add up to 30, while
    // the names still show each item's own supplement.
    texts.setSupplement = fixed > 0 ? fixed : supplement;
    return true;
}

QString menuPriceText(const Decimal& price, const MenuCommon& common)
{
    return price.isZero() ? QString() : common.currencyPrefix.trimmed() + '$' + price.toString(common.decimals.price);
}

// A negative amount brings its own minus sign, so only a positive one gets a sign here; zero gives
// no text.
QString supplementText(const Decimal& supplement, const MenuCommon& common)
{
    if (supplement.isZero())
        return {};
    const QString text = supplement.toString(common.decimals.price);
    return supplement.isNegative() ? text : '+' + text;
}

QString choiceQuantityText(const Decimal& quantity, const MenuCommon& common)
{
    return quantity.isZero() ? QString() : 'X' + quantity.toString(common.decimals.quantity);
}

} // namespace kevra
