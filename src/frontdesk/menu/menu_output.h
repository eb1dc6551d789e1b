#pragma once

#include "frontdesk/menu/menu_order.h"

// What the customer sees of an order line: the pole display beside the till, or the second monitor's tables.

namespace kevra {

/// The full menu's pole display rows for a line, by its model and variant: a form feed, then the rows.
QByteArray fullMenuPoleRows(const MenuSettings& settings, const Row& line, const Decimal& total);
/// The simple menu's: three rows of 30 bytes, or two of 20.
QByteArray simpleMenuPoleRows(const MenuSettings& settings, const Row& line, const Decimal& total);
/// The 8-digit display: the line's price or the order's total.
QByteArray digitsFor(const MenuCommon& common, const Row& line, const Decimal& total);

/// Rows go to the pole display after a probe of its port; a port that fails skips the display, silently.
void sendToPole(MenuStation& station, const QByteArray& rows);
/// The 8-digit display, on the port that the host holds.
void sendToDigits(MenuStation& station, const QByteArray& bytes);

/// The simple menu's line on the pole display and the second monitor's summary, as the settings say.
void showSimpleMenuLine(MenuStation& station, const Row& line, const OrderBoxes& boxes);

/// A detail row on the second monitor for each line.
void addSecondScreenLines(MenuStation& station, const std::vector<const Row*>& lines);
/// The second monitor's summary: the line shown, the count and the total.
void writeSecondScreenSummary(MenuStation& station, const Row& line, int itemCount, const Decimal& total);
/// Every line's remark and price, and which rows are no longer in the order.
void matchSecondScreenLines(MenuStation& station, const Lines& lines);
/// Takes the rows of these line keys off again.
void removeSecondScreenLines(MenuStation& station, const std::vector<int>& keys);

} // namespace kevra
