#pragma once

#include "shell/settings.h"

#include <QString>

// The choices that the ordering buttons follow. The positions that hold them are the ordering screen's own (in this
// system's settings strings they mean other things), so the host fills this in and hands it over.

namespace kevra {

enum class MenuDisplay { None, Pole, SecondScreen };

/// What both menus share.
struct MenuCommon {
    Decimals decimals;
    bool english = false;
    QString currencyPrefix = "NT";
    /// The host's own words for these in English; in Chinese they are 附, 服務費 and 折.
    QString englishAttached = "Set";
    QString englishService = "Service";
    QString englishDiscount = "Discount";
    int displayPort = 1;
    /// The 8-digit display shows the unit price, else the order's total.
    bool digitsShowPrice = true;
    bool mobile = false;
};

/// The full menu's goods button.
struct FullMenuSettings {
    bool standardCost = false; ///< the goods' `scost`, else its `cost`
    bool readsNoDiscount = false;
    bool customerDiscount = false;
    bool timedSale = false;
    bool timedPromotion = false;
    bool quantityAddOn = false;
    bool amountThreshold = false;
    bool combination = false;
    MenuDisplay display = MenuDisplay::None;
    bool secondScreenLines = false;
    QChar poleModel = '0';      ///< '0' text rows, '1' price and total, any other the 8-digit display
    int rowLength = 30;         ///< 0 counts as 30
    QChar textVariant = '0';    ///< '0' single-byte rows, '1' double-byte, '2' double-byte with a long name row
    bool headerTaxRate = false; ///< the header's `taxrate`, else 5 per cent
};

/// The simple menu's item button and its taste toggle.
struct SimpleMenuSettings {
    bool quantityPad = false;
    bool flavourSets = false;
    bool weighs = false;
    int scale = 0;
    int scaleAttempts = 1;
    QChar serverPrice = '0'; ///< on the server: '1' the customer's discount, '2' the member price
    bool pairedPromotion = false;
    bool allowanceNamesAmount = false;
    bool secondScreen = false;
    bool poleDisplay = false;
    QChar poleModel = '0'; ///< '0' three rows, '1' two rows, '2' the 8-digit display
    QString programCode;
};

struct MenuSettings {
    MenuCommon common;
    FullMenuSettings full;
    SimpleMenuSettings simple;
};

} // namespace kevra
