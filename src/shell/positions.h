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

inline constexpr Position defaultInvoiceKind{'1', 320, 1, "0", "前檯預設發票聯式", "三聯|二聯|零稅"};
inline constexpr Position saleCurrency{'1', 321, 3, "NTD", "前檯交易幣別"};
inline constexpr Position dealerPrices{'1', 336, 1, "0", "品項是否使用經銷價格", "否|是"};

inline constexpr Position invoiceRollInUse{'6', 2, 10, nullptr, "使用中發票購買序號"};
inline constexpr Position specialInvoicePrinter{'6', 15, 1, "0", "是否連接發票印表機", "否|是"};
inline constexpr Position invoicePrinterPort{'6', 16, 2, " 1", "發票印表機連接埠"};
inline constexpr Position invoicePrinterModel{'6', 18, 1, "0", "發票印表機型號", "RPU-420|WP520/560"};
inline constexpr Position checksInvoicePrinter{'6', 21, 1, "0", "列印前檢查發票印表機", "否|是"};
inline constexpr Position ownItemSuffixes{'6', 22, 1, "0", "發票品項註記自訂", "否|是"};
inline constexpr Position taxableSuffix{'6', 23, 2, "T", "應稅品項註記"};
inline constexpr Position standardInvoice{'6', 29, 1, "0", "發票以標準格式列印", "否|是"};
inline constexpr Position standardInvoiceBySerial{'6', 70, 1, "0", "標準格式發票列印方式", "報表|串列埠程式"};
inline constexpr Position invoiceItemsPerPage{'6', 72, 2, "15", "標準格式發票每頁品項數"};
inline constexpr Position invoiceStoreBlock{'6', 74, 1, "0", "發票印出店家資料", "否|是"};

inline constexpr Position drawerOn{'6', 75, 1, "0", "是否連接錢櫃", "否|是"};
inline constexpr Position drawerPort{'6', 76, 2, " 1", "錢櫃連接埠"};
inline constexpr Position drawerOnReceiptPrinter{'6', 78, 1, "0", "錢櫃連接方式", "串列埠|收據印表機1"};
inline constexpr Position drawerAfterReceipt{'6', 79, 1, "0", "印完收據再開錢櫃", "否|是"};
inline constexpr Position displayOn{'6', 80, 1, "0", "[04]是否連接客顯", "否|是"};
inline constexpr Position displayPort{'6', 81, 2, " 1", "客顯連接埠"};
inline constexpr Position displayModel{'6', 83, 1, "0", "客顯型號", "WD-304|WD-2030|DISP8"};
inline constexpr Position displayShowsTotal{'0', 171, 1, "0", "DISP8 顯示內容", "單價|總額"};

/// Receipt n of four is 45 positions after receipt 1.
struct ReceiptPrinter {
    Position on, printer, port, copies;
};
inline constexpr ReceiptPrinter receiptPrinters[] = {
    {{'6', 84, 1, "0", "收據1是否列印", "否|是"},
     {'6', 85, 40, nullptr, "收據1印表機"},
     {'6', 125, 2, " 0", "收據1連接埠"},
     {'6', 127, 2, " 1", "收據1列印份數"}},
    {{'6', 129, 1, "0", "收據2是否列印", "否|是"},
     {'6', 130, 40, nullptr, "收據2印表機"},
     {'6', 170, 2, " 0", "收據2連接埠"},
     {'6', 172, 2, " 1", "收據2列印份數"}},
    {{'6', 174, 1, "0", "收據3是否列印", "否|是"},
     {'6', 175, 40, nullptr, "收據3印表機"},
     {'6', 215, 2, " 0", "收據3連接埠"},
     {'6', 217, 2, " 1", "收據3列印份數"}},
    {{'6', 219, 1, "0", "收據4是否列印", "否|是"},
     {'6', 220, 40, nullptr, "收據4印表機"},
     {'6', 260, 2, " 0", "收據4連接埠"},
     {'6', 262, 2, " 1", "收據4列印份數"}},
};

inline constexpr Position panelAfterTile{'6', 264, 1, "0", "點選商品後開啟數量視窗", "否|是"};
inline constexpr Position frontDeskStore{'6', 265, 10, nullptr, "前檯預設庫別"};
inline constexpr Position discountItem{'6', 275, 20, nullptr, "[04]前檯折扣代號"};
inline constexpr Position defaultMember{'6', 295, 10, nullptr, "前檯預設會員"};
inline constexpr Position otherMeansNames[] = {
    {'6', 305, 8, nullptr, "[06]前檯結帳其它名稱(一)"},
    {'6', 313, 8, nullptr, "[06]前檯結帳其它名稱(二)"},
    {'6', 321, 8, nullptr, "[06]前檯結帳其它名稱(三)"},
};
inline constexpr Position directDispatch{'6', 329, 1, "0", "[07]前台租賃單成立時,是否直接出庫", "否|是"};
inline constexpr Position contractForm{'6', 330, 1, "0", "前檯列印格式", "收據|租賃單"};
inline constexpr Position callNumbers{'a', 116, 1, "0", "是否使用流水叫號", "否|是"};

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
