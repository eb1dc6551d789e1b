#pragma once

#include <span>
#include <string_view>

namespace kevra {

/// One place in the settings strings, with everything known of it: a reader, a settings page, the shipped
/// values, the service window and a test all name the constant, never the number.
struct Position {
    char set = '1';           ///< '1' the main string, '2' to '9', '0', 'a' to 'j'
    int at = 0;               ///< from 1, in bytes of code page 950
    int width = 1;            ///< in the same bytes
    const char* shipped = {}; ///< what a new installation holds, blank-filled to the width; null leaves the "0"
    std::string_view caption; ///< as the settings page shows it
    std::string_view choices; ///< "否|是": what a page offers for "0", "1" …
};

/// The settings positions, one section an area. A section's list names each of its positions once, so that the
/// shipped values and the service window see them all.
namespace pos {

// The shell and the framework

// Partners, catalogue, rental, receivables, purchasing, reports and maintenance

// Invoices, front-desk staff and shifts

// The cashier and the windows around it

// Cheques

/// "YYYY/MM/DD" with the year counted from 1911: cheques dated on or before it are locked. Blank locks nothing.
inline constexpr Position closingDate{.set = '3', .at = 278, .width = 10, .shipped = "", .caption = "票據關帳日期"};
/// The decimals of the received-cheque screen and the ageing list; the other cheque windows take the general ones.
inline constexpr Position chequeQuantityDecimals{.at = 261, .shipped = "0", .caption = "票據數量小數位數"};
inline constexpr Position chequePriceDecimals{.at = 262, .shipped = "2", .caption = "票據單價小數位數"};
inline constexpr Position chequeAmountDecimals{.at = 263, .shipped = "2", .caption = "票據金額小數位數"};

// Stocktaking and the cash book

// Caller identification and phone messages

// To-do, mail and SMS

// Serial numbers

// The touch library

} // namespace pos

/// Every position of the table, in no particular order.
std::span<const Position* const> allPositions();

} // namespace kevra
