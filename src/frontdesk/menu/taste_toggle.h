#pragma once

#include "frontdesk/menu/menu_order.h"

// Tastes from the taste table, chosen by toggle buttons: on the current line of the simple menu's order, or on the
// flavour form of a goods. Both keep the same codes, names and supplement.

namespace kevra {

struct TasteSum {
    QString names; ///< in `tasteno` order, "," between
    Decimal supplement;
};

/// The names and supplements of the chosen tastes. A code that is not in the table adds nothing.
TasteSum chosenTastes(const Rows& tastes, const QString& codes);
Rows allTastes(Database& tables);

/// A touch of a taste on the order's current line: the line's codes, names, supplement and price change, and a
/// component's supplement goes to its set meal's line. Answers whether the taste is now on the line; nothing when
/// there is no current line or the tastes could not be read (the line is then as it was).
std::optional<bool> toggleTaste(MenuStation& station, MenuOrder& order, const QString& taste);

/// What the flavour form has chosen so far.
struct FlavourForm {
    QString codes;
    QString names;
    Decimal supplement;
};

/// A touch of a flavour button: answers whether the flavour is now chosen.
bool toggleFlavour(Database& tables, FlavourForm& form, const QString& taste);

/// A taste's supplement on its button.
QString tastePriceText(const Decimal& supplement, const MenuCommon& common);

} // namespace kevra
