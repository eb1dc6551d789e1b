#pragma once

#include "frontdesk/menu/menu_settings.h"
#include "frontdesk/menu/menu_tables.h"
#include "frontdesk/menu/order_host.h"
#include "store/lines.h"

#include <QDateTime>

#include <functional>

namespace kevra {

class Database;
class TillDevices;
class Trace;

/// What the ordering screen shows beside its grid.
struct OrderBoxes {
    QString lastName; ///< the goods last touched
    Decimal lastQuantity;
    int lineCount = 0;
    Decimal quantity; ///< each menu counts it its own way
    Decimal amount;
    Decimal discount; ///< the discount lines
    Decimal total;    ///< with the tax
};

/// The order being entered: its buffered header and lines, the line under the cursor and the boxes.
struct MenuOrder {
    Row header{outp::table};
    Lines lines{opitem::table};
    int current = -1;
    OrderBoxes boxes;
    /// What the tax box holds; the buttons read it and leave it alone.
    Decimal taxBox;
    /// The tax kind box: 三聯 (Plus_tax in English) adds the tax.
    QString taxKind;

    /// The grid's row under its cursor, counting from 1 (`pActiverow`): kept by the grid as the clerk moves, and
    /// raised by the simple menu's touches and paging keys. 0 while the grid has shown no row.
    int activeRow = 0;

    Row* currentLine() { return current >= 0 && current < lines.size() ? &lines.rows[current] : nullptr; }
    void toLastLine() { current = lines.size() - 1; }
    /// The grid's cursor one row down: the line of that row becomes current where there is one, and the row counts
    /// as the grid's even where there is none.
    void advanceGrid()
    {
        ++activeRow;
        if (activeRow <= lines.size())
            current = activeRow - 1;
    }
};

/// Where a touch works: the menu tables, the host, the clock and the outputs.
struct MenuStation {
    MenuData data;
    const MenuSettings& settings;
    OrderHost& host;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    TillDevices* devices = nullptr;   ///< the pole display's ports; none, none shown
    Database* secondScreen = nullptr; ///< the second monitor's tables; none, none written
    const Trace* trace = nullptr;

    Database& tables() const { return *data.database; }
    bool onServer() const { return data.remote; }
};

/// The marker words of the line kinds, in the screen's language.
struct LineWords {
    QString attached, service, discount;

    static LineWords of(const MenuCommon& common);
    /// 折 marks a discount line in either language, since the lines carry it so.
    bool isDiscount(const Row& line) const;
    bool isAttached(const Row& line) const;
    bool isService(const Row& line) const;
};

inline const QString Attached = "附";
inline const QString Promoted = "促";
inline const QString Discounted = "折";
inline const QString Deleted = "刪";

/// Line and batch keys from the header's counters.
inline constexpr LineKeys LineKey{opitem::pkno, outp::imaxno};
inline constexpr LineKeys BatchKey{opitem::bpkno, outp::bmaxno};

/// The highest display number of the order, 0 for none.
Decimal lastLineNo(const Lines& lines);

/// Quantity × price, to the amount decimals.
Decimal orderLineAmount(const Row& line, const Decimals& decimals);

/// The amount, the discount lines and the total with tax; the quantity box is each menu's own.
void totalOrder(MenuOrder& order, const LineWords& words, const Decimals& decimals, const Decimal& taxRate);

/// The full menu's total quantity: whole units of the lines that are neither 折 nor 刪, nor the service charge,
/// nor a component ("-" names).
Decimal fullMenuQuantity(const Lines& lines, const LineWords& words);
/// The simple menu's: to the quantity decimals, leaving out discount, service and component lines.
Decimal simpleMenuQuantity(const Lines& lines, const LineWords& words, const Decimals& decimals);
/// The taste toggle's: whole units without discount, service and "-" lines, then to the quantity decimals.
Decimal toggledQuantity(const Lines& lines, const LineWords& words, const Decimals& decimals);

/// A text of that many characters, cut or filled with blanks, as the keys compare.
QString fixedWidth(const QString& text, int width);
/// A whole number right-aligned in that many characters.
QString rightAligned(qint64 number, int width);

} // namespace kevra
