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
inline constexpr Position rollInUse{'6', 2, 10, "", "目前使用發票購買序號"};
inline constexpr Position rollKeyLetter{'6', 13, 1, "N", "發票購買序號起始字元"};
inline constexpr Position invoicePrinterPort{'6', 16, 2, "1", "發票機連接埠"};
/// The decimal code of the byte that a ready printer answers; "0" or blank reads as 22.
inline constexpr Position invoicePrinterReady{'6', 19, 2, "22", "發票機偵測檢查機碼"};
inline constexpr Position checksInvoicePrinter{'6', 21, 1, "0", "結帳前檢查發票機", "否|是"};
/// "0": the amount decimals of the main settings; else those of the next position.
inline constexpr Position ownReportDecimals{'3', 288, 1, "0", "報表金額小數位數另設", "否|是"};
inline constexpr Position reportAmountDecimals{'3', 289, 1, "2", "報表金額小數位數"};

// The cashier and the windows around it

// Cheques

// Stocktaking and the cash book

// Caller identification and phone messages

// To-do, mail and SMS

// Serial numbers

// The touch library

} // namespace pos

/// Every position of the table, in no particular order.
std::span<const Position* const> allPositions();

} // namespace kevra
