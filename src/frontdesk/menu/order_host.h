#pragma once

#include "base/decimal.h"
#include "frontdesk/menu/menu_panels.h"
#include "store/row.h"

#include <QString>

#include <optional>
#include <vector>

// What the ordering screen that hosts the menu buttons does for them: its messages, and the forms and devices that
// are its own. Each is asked with what the button knows and answers what the button needs.

namespace kevra {

/// The choices of one goods, as the choice forms build them (formats of the choice button).
struct ChoiceTexts {
    QString sizeKey, sizeName;
    Decimal sizePrice;
    QString tasteKeys, tasteNames; ///< "," group (20) item (10) for each taste
    Decimal tasteSupplement;
    QString setKeys, setNames; ///< "," group (20) item (10) quantity (5) for each set item
    Decimal setSupplement;
};

struct ChoiceRequest {
    MenuGoods goods;
    bool kindTastes = false; ///< the kind's taste groups, not the goods' own
};

/// What the add-on chooser is offered.
struct MenuAddOnOffer {
    QString touchedName;
    QString goodno, goodname;
    Decimal cost, listPrice;
    int kind = 0;
    Decimal promotionPrice, promotionPercent;
    Decimal required, offered, qualifying, most;
};

struct MenuAddOnAnswer {
    bool taken = false;
    Decimal quantity = 1;
};

/// One row of a combination offered: the `promotion5` row filled with its goods' name and price.
struct CombinationOffer {
    Row offer;
    bool taken = false;
    Decimal quantity; ///< starts at the row's `tradeqty2`
};

struct FlavourRequest {
    QString menu;
    int item = 0;
    QString name;
};

struct FlavourChoice {
    QString codes, names;
    Decimal supplement;
};

class OrderHost {
public:
    virtual ~OrderHost() = default;

    /// An information message.
    virtual void inform(const QString& text) = 0;

    /// The size and taste form: true when confirmed. The form works on the texts.
    virtual bool chooseSizeAndTaste(const ChoiceRequest& request, ChoiceTexts& texts) = 0;
    /// The set-meal form: the keys it leaves are the choice.
    virtual void chooseSetMeal(const ChoiceRequest& request, ChoiceTexts& texts) = 0;
    virtual MenuAddOnAnswer chooseAddOn(const MenuAddOnOffer& offer) = 0;
    virtual void chooseCombination(std::vector<CombinationOffer>& offers) = 0;
    /// The quantity keyboard on that line of the order.
    virtual void editQuantity(int line) = 0;

    /// The quantity pad; nothing when it was closed without an answer.
    virtual std::optional<Decimal> askQuantity(const Decimal& start) = 0;
    virtual std::optional<FlavourChoice> chooseFlavours(const FlavourRequest& request) = 0;
    /// The paired promotion chosen among these `promo` rows; blank for none.
    virtual QString choosePromotion(const Rows& candidates) = 0;
    /// One read of the scale; 0 when it gave nothing.
    virtual Decimal readWeight(int scale) = 0;
};

} // namespace kevra
