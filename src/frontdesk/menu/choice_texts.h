#pragma once

#include "frontdesk/menu/order_host.h"

// The choice button of the choice forms: a size, a taste item or a set-meal item, ticked or not. The choices live in
// the texts of the goods touch that opened the form, so a button's tick is read from them, on whatever page.

namespace kevra {

class Database;
struct MenuCommon;

bool sizeChosen(const ChoiceTexts& texts, qint64 size);
bool tasteChosen(const ChoiceTexts& texts, const QString& group, qint64 item);
/// The quantity of a chosen set-meal item.
std::optional<Decimal> setItemChosen(const ChoiceTexts& texts, const QString& group, qint64 item);

/// The set items of the goods that its keys hold, in their groups' order, with the quantity each was chosen in.
struct ChosenSetItem {
    Row item; ///< of `tststgi`
    Decimal quantity;
};
std::vector<ChosenSetItem> chosenSetItems(Database& tables, const MenuGoods& goods, const QString& setKeys);

/// A touch of a size: the one size, or none.
void touchSize(Database& tables, const MenuGoods& goods, ChoiceTexts& texts, qint64 size);
/// A touch of a taste item. False when the group already holds as many as it may; an untick is always allowed.
bool touchTaste(Database& tables, OrderHost& host, const ChoiceRequest& request, ChoiceTexts& texts,
                const QString& group, qint64 item);
/// A touch of a set-meal item; one that asks a quantity asks the host's pad. False when refused or not answered.
bool touchSetItem(Database& tables, OrderHost& host, const MenuCommon& common, const MenuGoods& goods,
                  ChoiceTexts& texts, const QString& group, qint64 item);

/// The price on a size button: the currency, "$" and the price; nothing for 0.
QString menuPriceText(const Decimal& price, const MenuCommon& common);
/// A supplement: "+" before a positive one, its own sign before a negative one; nothing for 0.
QString supplementText(const Decimal& supplement, const MenuCommon& common);
/// The quantity of a set-meal item: "X" and the quantity; nothing for 0.
QString choiceQuantityText(const Decimal& quantity, const MenuCommon& common);

} // namespace kevra
