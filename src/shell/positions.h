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

/// The `index`th part, `width` bytes wide, of a block of like positions.
constexpr Position slot(const Position& block, int index, int width)
{
    return {block.set, block.at + index * width, width, nullptr, block.caption, block.choices};
}

inline constexpr std::string_view NoYes = "否|是";

// The shell and the framework

inline constexpr Position renumbersAfterDelete{'1', 26, 1}; ///< "0" does
inline constexpr Position hidesBrowseButton{'1', 29, 1};    ///< "!" does
inline constexpr Position showsStatusBar{'1', 38, 1};
inline constexpr Position upperCaseKeys{'1', 80, 1};
/// Tries of a commit on a busy server; blank or 0 is the program's own number.
inline constexpr Position commitAttempts{'1', 81, 3};
/// Tries of a look-up on a busy server; 0 is no limit.
inline constexpr Position lookupAttempts{'1', 101, 3};
inline constexpr Position changeLogOn{'1', 104, 1};
inline constexpr Position checksVersion{'1', 105, 1};          ///< "0" does
inline constexpr Position usesPhraseSearchWindow{'1', 106, 1}; ///< "0" does
inline constexpr Position showsSettingsChanges{'1', 107, 1};   ///< "!" does
inline constexpr Position hidesExportButton{'1', 108, 1};      ///< "!" does
inline constexpr Position hidesAdjustButton{'1', 111, 1};
inline constexpr Position continuesWithoutAsking{'1', 113, 1};
inline constexpr Position english{'0', 97, 1};              ///< "!" is
inline constexpr Position switchesInputMethod{'0', 129, 1}; ///< "!" does
inline constexpr Position dateForm{'1', 31, 1, nullptr, "[01]日期型態", "台灣年|月日年|年月日|日月年"};
inline constexpr Position loginCheck{'1', 40, 1, nullptr, "[07]密碼檢查", "不使用|啟動密碼"};
/// The first byte is the export's default file type; the system parameters clear both.
inline constexpr Position exportFileType{'1', 58, 2};
inline constexpr Position printerSetUpTakesPage{'1', 60, 1};
inline constexpr Position asksPageRange{'1', 78, 1};
inline constexpr Position setUpButtonTakesPage{'1', 85, 1};
inline constexpr Position layoutsTakePrinterPaper{'1', 92, 1};
inline constexpr Position ownPictures{'1', 115, 1, nullptr, "[1]自訂系統圖面", NoYes};
inline constexpr Position pictureFolder{'0', 1, 40, "jpg\\", "[2]圖檔存放目錄"};
inline constexpr Position logoPicture{'0', 41, 10, "", "[3]LOGO圖檔名"};
inline constexpr Position headerPicture{'0', 51, 10, "", "[4]標頭圖檔名"};

// Partners, catalogue, rental, receivables, purchasing, reports and maintenance

inline constexpr Position classesLimitedToParent{'1', 41, 1, nullptr, "[08]類別資料限制母類別項目", NoYes};
inline constexpr Position quantityDecimals{'1', 250, 1, "0", "[04]數量小數"};
inline constexpr Position priceDecimals{'1', 251, 1, "2", "[05]單價小數"};
inline constexpr Position amountDecimals{'1', 252, 1, "0", "[06]總價小數"};
inline constexpr Position attachmentDrive{'1', 311, 1, "C", "[09]附件存放磁碟代碼"};
inline constexpr Position localCurrency{'1', 321, 3, "", "台幣別"};
inline constexpr Position stretchesPictures{'1', 253, 1};
/// For a site's own billing statement layout.
inline constexpr Position statementMark{'1', 273, 1};
inline constexpr Position dealerPriceLevels{'1', 274, 1};
inline constexpr Position purchaseBlankLines{'1', 326, 2, "20", "[13]貨品整批代入預留筆數"};
inline constexpr Position defaultTaxKind{'1', 320, 1, nullptr, "[11]稅別預設值", "三聯|二聯|零稅"};
inline constexpr Position purchasesUseCurrencies{'1', 324, 1, nullptr, "[10]採購/進貨/進退", "無幣別|有幣別"};
inline constexpr Position itemMatching{
    '1', 325, 1, nullptr, "[12]單據明細輸入時,貨品比對的方式", "標準|依貨品條碼編號"};
/// Two meanings: report grid lines, and the cost of a counted stocktaking line ("1" the average cost, else the
/// standard cost).
inline constexpr Position reportRules{'1', 328, 1, nullptr, "[14]報表格線", "劃線|不劃線"};
inline constexpr std::string_view PrintForms = "標準|A5(橫式)|300型";
inline constexpr std::string_view PriceSources = "依貨品檔平均成本|依最近進貨價格";
inline constexpr Position purchasePrintForm{'1', 329, 1, nullptr, "[15]進貨單列印格式", PrintForms};
inline constexpr Position purchasePriceSource{'1', 330, 1, nullptr, "[16]進貨單價預設", PriceSources};
inline constexpr Position purchaseReturnPriceSource{'1', 331, 1, nullptr, "[17]進退單價預設", PriceSources};
/// Also lets a stocktaking line add the item that its goods code names.
inline constexpr Position purchaseAddsItems{'1', 334, 1, nullptr, "[21]進貨貨品資料是否線上新增", NoYes};
inline constexpr Position purchaseReturnPrintForm{'1', 335, 1, nullptr, "[22]進退單列印格式", PrintForms};
/// Dealer prices by the customer's level; the supplier payments also take it as their currency switch, beside 324.
inline constexpr Position dealerPrices{'1', 336, 1, nullptr, "[23]貨品檔有無盤商價", "無|有"};
inline constexpr Position averageCostFollowsChanges{'1', 337, 1, nullptr, "[19]自動計算移動加權平均修改/刪除", NoYes};
inline constexpr Position taxIsTyped{'1', 338, 1, nullptr, "[20]稅金是否可輸入", NoYes};
inline constexpr Position statisticsIncludeTax{'1', 339, 1, nullptr, "[24]統計分析是否含稅金", NoYes};
inline constexpr Position accountYears{'1', 340, 1, nullptr, "[25]帳款月份年度", "依日期型態|採民國年"};

inline constexpr std::string_view PlainNumbering = "流水號|自定";
inline constexpr std::string_view DatedNumbering = "流水號|自定|年月日|年月";
inline constexpr Position customerNumbering{'1', 299, 1, nullptr, "[01]客戶代號", PlainNumbering};
inline constexpr Position customerLetter{'1', 300, 1, "C", "起始字元"};
inline constexpr Position supplierNumbering{'1', 301, 1, nullptr, "[02]廠商代號", PlainNumbering};
inline constexpr Position supplierLetter{'1', 302, 1, "S", "起始字元"};
inline constexpr Position staffNumbering{'1', 303, 1, nullptr, "[03]業務代號", PlainNumbering};
inline constexpr Position staffLetter{'1', 304, 1, "E", "起始字元"};
inline constexpr Position subClassNumbering{'1', 307, 1, nullptr, "[04]細類別單號", PlainNumbering};
inline constexpr Position subClassLetter{'1', 308, 1, "K", "起始字元"};
inline constexpr Position middleClassNumbering{'1', 305, 1, nullptr, "[05]中類別單號", PlainNumbering};
inline constexpr Position middleClassLetter{'1', 306, 1, "M", "起始字元"};
inline constexpr Position contractNumbering{'1', 309, 1, nullptr, "[06]租賃單號", DatedNumbering};
inline constexpr Position contractLetter{'1', 310, 1, "R", "起始字元"};
inline constexpr Position depositNumbering{'1', 312, 1, nullptr, "[07]押金單號", PlainNumbering};
inline constexpr Position depositLetter{'1', 313, 1, "G", "起始字元"};
inline constexpr Position receiptNumbering{'1', 314, 1, nullptr, "[08]收款沖帳單號", PlainNumbering};
inline constexpr Position receiptLetter{'1', 315, 1, "A", "起始字元"};
inline constexpr Position refundNumbering{'1', 316, 1, nullptr, "[10]押金退款單號", PlainNumbering};
inline constexpr Position refundLetter{'1', 317, 1, "F", "起始字元"};
inline constexpr Position issueNumbering{'1', 318, 1, nullptr, "[11]租借出庫單號", PlainNumbering};
inline constexpr Position issueLetter{'1', 319, 1, "D", "起始字元"};
inline constexpr Position returnNumbering{'1', 332, 1, nullptr, "[12]歸還入庫單號", PlainNumbering};
inline constexpr Position returnLetter{'1', 333, 1, "B", "起始字元"};
inline constexpr Position purchaseNumbering{'1', 242, 1, nullptr, "[13]進貨單號", DatedNumbering};
inline constexpr Position purchaseLetter{'1', 287, 1, "P", "起始字元"};
inline constexpr Position purchaseReturnNumbering{'1', 264, 1, nullptr, "[14]進退單號", DatedNumbering};
inline constexpr Position purchaseReturnLetter{'1', 288, 1, "Q", "起始字元"};
inline constexpr Position paymentNumbering{'1', 244, 1, nullptr, "[15]付款單號", "流水號|自行輸入"};
inline constexpr Position paymentLetter{'1', 289, 1, "Y", "起始字元"};

/// 25 bytes: the account's id in the first ten.
inline constexpr Position singleAccount{'2', 1, 25, ""};
inline constexpr Position taxOnChoosingKind{'2', 121, 1};
/// "0" starts the mailing labels at the first.
inline constexpr Position mailingLabelsFromFirst{'2', 169, 1};
/// Eight bytes a caption.
inline constexpr Position itemFieldCaptions{'2', 174, 80, ""};
inline constexpr Position customerFieldCaptions{'2', 254, 40, ""};
inline constexpr Position supplierFieldCaptions{'2', 301, 40, ""};
/// One byte a field: "1" shows it.
inline constexpr Position customerFieldsShown{'2', 294, 5};
inline constexpr Position supplierFieldsShown{'2', 341, 5};
/// Two meanings: two bytes a level of dealer price, and at the first byte the single-account switch ("0" turns
/// the single account on), which is why a new installation holds blanks here.
inline constexpr Position dealerPriceNames{'2', 346, 10, ""};
inline constexpr Position singleAccountSwitch{'2', 346, 1};
/// One byte a searched item field: "1" searches it. Its captions follow.
inline constexpr Position searchedItemFields{'4', 1, 15};
inline constexpr Position searchedItemFieldCaptions{'4', 21, 120};
inline constexpr Position checksTaxIds{'5', 135, 1};
inline constexpr Position pointCustomers{'7', 85, 1};
inline constexpr Position consignmentDealers{'9', 4, 1};

/// Also what a count-terminal file holds: with labels of barcode numbers, its goods value may be a barcode.
inline constexpr Position barcodeContent{'3', 27, 1, nullptr, "[01]條碼列印採", "貨品代號|條碼編號"};
inline constexpr Position barcodeService{
    '3',
    28,
    1,
    nullptr,
    "[02]服務程式採",
    "條碼字型|LabelView|Sato(cx400)|Argox(os-214)|Godex(ez1000)|CSV|TSC(TTP)|Brother QL500"};
inline constexpr Position barcodeOwnProgram{'3', 39, 1, nullptr, "[02]條碼列印程序檔", "系統預設|外部修改"};
inline constexpr Position barcodeLabelLength{'3', 29, 2, "13", "條碼編號"};
inline constexpr Position nameLabelLength{'3', 31, 2, "20", "貨品名稱"};
inline constexpr Position priceLabelLength{'3', 33, 2, "08", "單　　價"};
inline constexpr Position labelPrinter{'3', 40, 50, "", "[04]條碼列印機安裝名稱"};
inline constexpr Position sizeSeparator{'3', 90, 1, "-", "[26]尺寸分界符號"};
/// Three bytes a code, fourteen codes in their order.
inline constexpr Position sizeCodes{'3', 91, 42, "", "尺寸代碼排序表"};
/// The first two bytes: blank lines after a copy into a purchase return. The system parameters clear all four.
inline constexpr Position purchaseReturnCopyLines{'3', 35, 4};
inline constexpr Position showsAvailability{'3', 133, 1, nullptr, "[27]租賃單是否顯示本期可用量", NoYes};
inline constexpr Position availabilityPeriod{'3', 134, 1, nullptr, "[28]每期可用期數採", "週|月|年"};

// Invoices, front-desk staff and shifts
/// "0": the amount decimals of the main settings; else those of the next position.
inline constexpr Position ownReportDecimals{'3', 288, 1, "0", "報表金額小數位數另設", "否|是"};
inline constexpr Position reportAmountDecimals{'3', 289, 1, "2", "報表金額小數位數"};

inline constexpr Position invoiceRoll{'6', 2, 10, "", "使用發票"};
inline constexpr Position invoiceRollNumbering{'6', 12, 1, nullptr, "[01]購買序號", PlainNumbering};
/// Starts the key of every roll bought.
inline constexpr Position invoiceRollLetter{'6', 13, 1, "N", "起始字元"};
/// No page writes it: the front desk is there from the start.
inline constexpr Position frontDeskModule{'6', 14, 1, "1"};

// The cashier and the windows around it

inline constexpr Position duplicatePrinterOn{'6', 15, 1, nullptr, "二聯發票機連接埠"};
inline constexpr Position duplicatePrinterPort{'6', 16, 2, " 1", "COM"};
inline constexpr Position invoicePrinterModel{'6', 18, 1, nullptr, "機型", "RPU420|WP520/560"};
/// The decimal code of the byte that a ready printer answers; "0" or blank reads as 22.
inline constexpr Position invoicePrinterStatusCode{'6', 19, 2, "22", "發票機偵測檢查機碼"};
inline constexpr Position checkoutTestsInvoicePrinter{'6', 21, 1, "0", "前台結帳偵測發票機有無開機", NoYes};
inline constexpr Position itemSuffixesOn{'6', 22, 1, nullptr, "二聯式發票品項結尾字碼啟動符號"};
inline constexpr Position taxableSuffix{'6', 23, 2, "", "品項應稅結尾字碼"};
inline constexpr Position taxFreeSuffix{'6', 25, 2, "", "免稅時結尾字碼"};
inline constexpr Position zeroRatedSuffix{'6', 27, 2, "", "零稅時結尾字碼"};
inline constexpr Position triplicatePrinterOn{'6', 29, 1, nullptr, "三聯發票機"};
inline constexpr Position triplicatePrinter{'6', 30, 40, ""};
inline constexpr Position triplicateConnection{'6', 70, 1, nullptr, "連接方式", "LPT|COM"};
inline constexpr Position listsIncludedTax{'6', 71, 1, nullptr, "二聯內含時,是否可選擇列出稅金(採三聯發票機)", NoYes};
inline constexpr Position invoiceLinesPerPage{'6', 72, 2, "15", "每頁筆數"};
inline constexpr Position invoicePrintsStore{'6', 74, 1, nullptr, "發票是否列印門市資訊"};
inline constexpr Position cashDrawerOn{'6', 75, 1, nullptr, "錢櫃連接埠"};
inline constexpr Position cashDrawerPort{'6', 76, 2, " 2", "COM"};
inline constexpr Position drawerOnReceiptPrinter{'6', 78, 1, nullptr, "錢櫃連接結帳USB列表機介面"};
inline constexpr Position receiptOpensDrawer{'6', 79, 1, nullptr, "結帳列收據是否開錢櫃"};
inline constexpr Position customerDisplayOn{'6', 80, 1, nullptr, "客顯連接埠"};
inline constexpr Position customerDisplayPort{'6', 81, 2, " 3", "COM"};
inline constexpr Position customerDisplayModel{'6', 83, 1, nullptr, {}, "WD-304|WD-2030|DISP8"};

/// The four receipts, 45 bytes apart.
struct ReceiptPrinter {
    Position on, printer, port, copies;
};
inline constexpr int ReceiptStride = 45;
inline constexpr ReceiptPrinter receipts[] = {
    {{'6', 84, 1, nullptr, "[05]是否列印收據1"},
     {'6', 85, 40, "", "收據列表機1"},
     {'6', 125, 2, " 0", "COM"},
     {'6', 127, 2, "1", "份數"}},
    {{'6', 129, 1, nullptr, "[06]是否列印收據2"},
     {'6', 130, 40, "", "收據列表機2"},
     {'6', 170, 2, " 0", "COM"},
     {'6', 172, 2, "1", "份數"}},
    {{'6', 174, 1, nullptr, "[07]是否列印收據3"},
     {'6', 175, 40, "", "收據列表機3"},
     {'6', 215, 2, " 0", "COM"},
     {'6', 217, 2, "1", "份數"}},
    {{'6', 219, 1, nullptr, "[08]是否列印收據4"},
     {'6', 220, 40, "", "收據列表機4"},
     {'6', 260, 2, " 0", "COM"},
     {'6', 262, 2, "1", "份數"}},
};

/// The quick-add keys of the amount keypad, six amounts of five bytes; one above 0 replaces its key's own. The bytes
/// are those of the item fields' later captions too, and a caption reads as 0.
inline constexpr Position priceKeypadSteps{'2', 216, 30};
inline constexpr Position opensQuantityWindow{'6', 264, 1, nullptr, "[09]輸入品項時是否開修改數量視窗", NoYes};
inline constexpr Position frontDeskStore{'6', 265, 10, "", "[10]前檯預設庫別代號"};
inline constexpr Position discountItem{'6', 275, 20, "", "[11]前檯折扣代號"};
inline constexpr Position defaultMember{'6', 295, 10, "", "[12]前檯預設會員"};
inline constexpr Position otherPayment1{'6', 305, 8, "", "[13]前檯結帳其它名稱(一)"};
inline constexpr Position otherPayment2{'6', 313, 8, "", "(二)"};
inline constexpr Position otherPayment3{'6', 321, 8, "", "(三)"};
/// "2": a zero-tax sale's dated contract number goes by the day, else by the month.
inline constexpr Position zeroTaxNumbersByDay{'1', 241, 1};
inline constexpr Position issuesOnSave{'6', 329, 1, nullptr, "[14]前台租賃單成立時,是否直接出庫", NoYes};
inline constexpr Position dispatchReport{'6', 330, 1, nullptr, "[15]前台送單列印報表", "預設|租賃單"};
inline constexpr Position callNumbers{'a', 116, 1, nullptr, "是否使用流水叫號", NoYes};
/// Read only with the DISP8 display: every value but "0" shows the sale's total.
inline constexpr Position displayOnTouch{'0', 171, 1, nullptr, "點商品秀", "單價|總額|DISP8"};

// Cheques

/// "YYYY/MM/DD" with the year counted from 1911: cheques dated on or before it are locked. Blank locks nothing.
inline constexpr Position closingDate{'3', 278, 10, "", "票據關帳日期"};
/// Quantity, price and amount, a digit each, of the received-cheque screen and the ageing list; no page writes them.
inline constexpr Position chequeDecimals{'1', 261, 3, "020"};

// Stocktaking and the cash book

/// No page writes it: stocktaking counts in the stock from the start.
inline constexpr Position stocktakingModule{'5', 151, 1, "1"};
inline constexpr Position stocktakingNumbering{'5', 152, 1, nullptr, "[03]盤點單號", "流水號|自行輸入"};
inline constexpr Position stocktakingLetter{'5', 153, 1, "T", "起始字元"};

/// Where a field of a count-terminal line stands, how long it is, and whether it is taken.
struct CountColumn {
    Position start, length, taken;
};
/// The goods code's start also carries, at its middle byte, the purchase return's store switch: a "0" there hides
/// the store, so a start column such as "101" does.
/// A new installation reads a 13-digit code, six digits of quantity and a four-byte store.
inline constexpr CountColumn countColumns[] = {
    {{'5', 154, 3, "1", "*貨品代號"}, {'5', 157, 3, "13"}, {'5', 160, 1, "1"}},
    {{'5', 161, 3, "14", "*數　　量"}, {'5', 164, 3, "6"}, {'5', 167, 1, "1"}},
    {{'5', 168, 3, "", "*批        號"}, {'5', 171, 3, ""}, {'5', 174, 1}},
    {{'5', 175, 3, "20", "*庫        別"}, {'5', 178, 3, "4"}, {'5', 181, 1, "1"}},
};
/// In the order of countColumns.
enum class CountField { Goods, Quantity, Lot, Store };
inline constexpr Position purchaseReturnShowsStore{'5', 155, 1};

/// No page writes it: the cash book is there from the start.
inline constexpr Position cashBookModule{'6', 331, 1, "1"};
inline constexpr Position receivableCashItem{'6', 332, 10, "4100", "[02]應收沖帳轉收支科目代號"};
inline constexpr Position receivablesMakeVouchers{'6', 342, 1, nullptr, "[03]應收沖帳單存檔是否轉收支單", NoYes};
inline constexpr Position payableCashItem{'6', 343, 10, "5100", "[04]應付沖帳轉收支科目代號"};
inline constexpr Position payablesMakeVouchers{'6', 353, 1, nullptr, "[05]應付沖帳單存檔是否轉收支單", NoYes};
inline constexpr Position voucherNumbering{'6', 354, 1, nullptr, "[01]收支單號", "流水號|自行輸入"};
inline constexpr Position voucherLetter{'6', 355, 1, "V", "起始字元"};

// Both "1" lock the counting staff field of a sheet.
inline constexpr Position sheetStaffLockedA{'2', 377, 1, nullptr, "盤點人員鎖定(一)", NoYes};
inline constexpr Position sheetStaffLockedB{'2', 381, 1, nullptr, "盤點人員鎖定(二)", NoYes};

// Caller identification and phone messages

inline constexpr Position callerIdMode{
    '5', 1, 1, nullptr, "[01]來電精靈", "不使用|啟動(留言版)|啟動(顯示版)|啟動(撥號版)"};
/// Ends in a backslash.
inline constexpr Position telephonyFolder{'5', 2, 40, "", "[02]伺服器位置"};
inline constexpr Position extensionSource{'5', 42, 1, nullptr, "[03]分機號碼設定方式", "依參數|依帳號"};
inline constexpr Position stationExtension{'5', 43, 5, "", "[04]參數分機號碼"};
inline constexpr Position answersCalls{'5', 48, 1, nullptr, "[06]自動接聽電話", NoYes};
inline constexpr Position phoneMessageNumbering{'5', 49, 1, nullptr, "[01]留言單號", DatedNumbering};
inline constexpr Position phoneMessageLetter{'5', 50, 1, "L", "起始字元"};
inline constexpr Position outsideLines{'5', 146, 1, "1", "[05]顯示版外線電話支數"};
inline constexpr Position callWindowSeconds{'5', 147, 2, "10", "[07]顯示版來電視窗保留"};

// To-do, mail and SMS

inline constexpr Position smsProvider{'5', 52, 1, nullptr, "[02]簡訊ISP", "ISP1|ISP2|ISP3"};
inline constexpr Position smsAccount{'5', 53, 20, "", "[03]簡訊帳號"};
/// Stays blank: the password is kept sealed as the named value setting::smsPassword.
inline constexpr Position smsPassword{'5', 73, 20, "", "簡訊密碼"};
inline constexpr Position mailShowsWindow{'5', 94, 1, nullptr, "[02]發送郵件出現郵件視窗", NoYes};
inline constexpr Position todoNumbering{'5', 97, 1, nullptr, "[01]待辦單號", DatedNumbering};
inline constexpr Position todoLetter{'5', 98, 1, "W", "起始字元"};

// Serial numbers

/// No page writes it: serial numbers are kept from the start.
inline constexpr Position serialsModule{'6', 356, 1, "1"};
/// Counted from the left; blank compares the whole number.
inline constexpr Position serialCompareLength{'6', 357, 2, "", "[02]刷序號比對長度"};
inline constexpr Position warrantyReportAtLogin{'6', 359, 1, nullptr, "[03]登入系統是否開啟產品保固列印功能", NoYes};

// The touch library

/// The size in points of the label that a sale screen keeps beside its tiles. Our own settings keep the size codes
/// here: its two bytes are the first of sizeCodes.
inline constexpr Position tileHostLabelSize{'3', 91, 2};

} // namespace pos

/// Every position of the table, in no particular order.
std::span<const Position* const> allPositions();
/// Those that name this workstation's own devices and their ports, which a backup of another workstation or of an
/// earlier day does not know.
std::span<const Position* const> stationDevices();

} // namespace kevra
