#pragma once

#include "base/trace.h"
#include "frontdesk/rules/cashier_devices.h"
#include "frontdesk/tiles/sale_tables.h"
#include "platform/scale_reader.h"
#include "shell/settings.h"
#include "store/lines.h"

#include <QDateTime>

#include <functional>
#include <optional>

// The touch of a line-adding sale tile: one pipeline of stages, run as a tile's profile lists them. What is a class's
// own (promotions, options, currency …) sits in that class's file; everything the tiles share sits here.

namespace kevra {

/// What the add-on chooser is offered by a quantity promotion.
struct AddOnOffer {
    QString lcMgoodname;  ///< the goods bought
    QString lcRet_goodno; ///< the add-on goods
    QString lcRet_goodname;
    Decimal lnRet_listprice;
    Decimal lnRet_gcost;
    Decimal lnSelqty;    ///< to buy
    Decimal lnSelqty2;   ///< add-on quantity of the promotion
    Decimal lnTot_tsqty; ///< counted
    Decimal lnMaxqty;    ///< add-on quantity offered
    Decimal lnPromprice;
    Decimal lnPromdis;
};

/// Its answer: lnRet_ok 1 adds an add-on line of lnRet_gqty.
struct AddOnAnswer {
    int lnRet_ok = 0;
    Decimal lnRet_gqty = 1;
};

/// What the option chooser of made-to-order goods hands back; the chosen rows are marked in the option rows.
struct OptionAnswer {
    int lnCancelmk = 0; ///< not 0 confirms
    Decimal lnPrtradeqty = 1;
    Decimal lnPramount;
    QString lcPklist2;
    QString lcPklist3;
};

/// The sale screen that hosts the tiles: its form set's properties, the members of its form that the tiles read and
/// write, and the forms and handlers of its own that a touch calls. Boxes hold what the screen shows.
struct SaleHost {
    /// `outp_v`, one current row, and `opitem_v`.
    Row outp_v{sale::outp::table};
    Lines opitem_v{sale::opitem::table};
    /// The record pointer of `opitem_v`; -1 on none.
    int current = -1;

    // Form set.
    int pdispport = 1;
    bool pnoweight = false;
    bool pshowpic = false;
    bool pshowpri = true;

    // Boxes of form1.
    QString fgetkey2;  ///< customer code
    QString getkey11;  ///< invoice kind text
    QDate getkey1;     ///< date of the sale
    Value stextbox8;   ///< number of lines
    Value stextbox9;   ///< total quantity
    Decimal getkey6;   ///< amount
    Decimal getkey7;   ///< tax
    Decimal stextbox3; ///< total with tax
    Decimal getkey8;   ///< foreign total
    Value stextbox1;   ///< name of the current line
    Value stextbox2;   ///< its line number, or the foreign total as text
    Value stextbox10;  ///< its quantity
    Value stextbox11;  ///< total time in hours
    QString gphoto;    ///< the picture shown

    // Handlers and forms of the screen; each may be left empty where the host has none.
    std::function<void()> refreshGrid; ///< xbrowse1.grid1.Refresh
    std::function<void()> shape9;      ///< the quantity entry
    std::function<void()> shape48;     ///< the modifier, on the current line
    std::function<void()> shape64;     ///< the styled tiles' quantity entry
    std::function<AddOnAnswer(const AddOnOffer&)> getitemg;
    /// prbom1, or prbom1k: marks `chomk` and fills `mkspec` of the option rows.
    std::function<OptionAnswer(Rows& options, bool kiosk)> prbom1;
    /// Writes the lines of a combination itself.
    std::function<void(SaleHost&)> bomadd;
    std::function<int()> peopleadd; ///< the headcount, lnPeopkeqty
    /// Answers the goods number of the unit chosen from the list.
    std::function<QString(const Rows& units, const QString& goods)> lookpgood;
    /// An information message, as the message routine shows it.
    std::function<void(const QString&)> inform;
};

/// Everything else a touch reads: the data and where its tables live, the host's settings strings (whose positions
/// mean what the sale screens make of them, not what ours do), decimals, clock and devices.
struct TileContext {
    Database& db;
    SaleTables tables;
    /// The host's own tables, which some reads keep to in server mode too; `tables` when it is not set.
    std::optional<SaleTables> ownTables;
    const Settings& marks;
    /// cqtydec, cpridec, camodec.
    Decimals decimals;
    /// cOpridec and cOamodec of the foreign currency.
    int foreignPriceDecimals = 0;
    int foreignAmountDecimals = 0;
    /// `_xtoday`, the working date.
    QDate today;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    TillDevices* devices = nullptr;
    ScaleReader* scale = nullptr;
    const Trace* trace = nullptr;
    /// `_xSoftverno`.
    QString softwareVariant;
    /// `nPshowipicx`, when the installation has it.
    std::optional<int> showPicture;

    bool server() const { return tables.server(); }
    const SaleTables& own() const { return ownTables ? *ownTables : tables; }
};

/// A setting that holds when its position reads a value, or with `unless` when it reads anything else. A switch
/// without a position never holds.
struct Switch {
    Position at{'1', 0};
    const char16_t* when = u"1";
    bool unless = false;

    bool isSet() const { return at.at > 0; }
    bool holds(const Settings& marks) const { return isSet() && marks.is(at, when) != unless; }
};

/// The rate of a taxed sale: 5 per cent, the header's `taxrate`, or that rate only with the goods-by-goods base.
enum class TaxRate { FivePerCent, HeaderRate, HeaderRateGoodsByGoods };
/// The line the boxes and the display show: the touched one or else the last, the touched one or none, the last.
enum class CurrentLine { TouchedOrLast, TouchedOnly, Last };
/// How a line keeps `gamount`: not, rounded to the amount decimals, or exactly quantity times price.
enum class LineAmount { None, Rounded, Exact };
/// The pole display: by row layout, content and width; by model 0, 1 or 2; or by two text models.
enum class DisplayStyle { None, Rows, Models, TextModels };
/// The second screen: its summary with each written line mirrored, or its summary and every line anew.
enum class SecondScreen { None, Mirror, Whole };

struct TileTouch;

/// One step of a touch. A finishing stage runs also after a code that found no goods.
struct Stage {
    void (*run)(TileTouch&);
    bool finishing = false;
};

/// A tile class: the stages it runs, in order, and the settings positions and rules by which it differs.
struct SaleTileProfile {
    const char* name;
    std::vector<Stage> stages;

    // Tile code and customer.
    /// The customer code is brought to 10 characters.
    bool paddedCustomer = false;
    /// English texts and markers with 0/97 "!".
    bool englishTexts = false;

    // Customer terms, goods and price.
    /// '0' there prices every customer at dealer level 0.
    Switch dealerLevelsOff;
    int dealerLevels = 5;
    /// A level beyond them has no price (so 0, and the list price by the fallback); else it takes the list price.
    bool levelsBeyondPriceAtZero = false;
    Position priceRule{'1', 0};
    /// The highest price rule that exists; others take the list price.
    char lastRule = '3';
    /// The combined barcode and the discount goods of the base tile's price rules.
    Switch combinedBarcode;
    bool discountGoods = false;
    /// A price of 0 falls back to the list price.
    bool zeroPriceFallsBack = true;
    /// `scost` is the line cost when this holds, else `cost`.
    Switch standardCost;
    /// The tare field of weighed goods.
    const Column* tare = &sale::goods::wgw;

    // Merge or append.
    Switch merge;
    /// A merge adds the scale's weight; otherwise 1.
    bool mergeWeighs = true;
    /// Lines keep `gamount`, and how.
    LineAmount lineAmount = LineAmount::None;
    bool lineAmountOnServerOnly = false;
    /// The remark of a new line: cut remark, a blank and the weight text; else the weight text alone.
    bool remarkWithCut = true;
    /// Part lines follow a merge line's quantity.
    bool mergeRaisesParts = true;
    /// Lines carry `wtradeqty`, the quantity in the parent's units.
    bool unitFactor = false;
    /// A new line gets a line-group key from `bmaxno`.
    bool lineGroups = false;
    /// Combination goods go to the host's form in place of a line.
    Switch combinationForm;
    /// After a zero weight the touched line is the one of the last key handed out.
    bool zeroWeightTouchesLastKey = false;

    // Scale.
    /// Goods may be sold by weight.
    Switch weighs;
    Switch scaleRead{{'0', 173}, u"0"};
    Switch scaleAlsoRead;
    Position scaleReads{'0', 177, 2};
    Position scalePort{'0', 174, 2};
    Switch scaleAnswersText{{'0', 184}};
    bool scaleAlwaysText = false;
    bool hostMayForbidWeighing = false;

    // Safety stock.
    Switch safetyWarning;

    // Totals and tax.
    bool writesCounts = true;
    /// The quantity total leaves out part lines.
    bool quantityWithoutParts = false;
    /// The amount is the sum of `gamount`.
    bool amountFromLineAmounts = false;
    Switch goodsByGoods;
    TaxRate taxRate = TaxRate::FivePerCent;
    /// "三聯" adds tax; "應稅" for the receipt-type tiles.
    const char* taxedKind = "三聯";
    const char* taxedKindEnglish = "Plus_tax";
    /// The header's receipt type decides whether a taxed kind pays tax.
    bool receiptTypeDecides = false;
    bool writesTaxBase = true;

    // Current line.
    CurrentLine currentLine = CurrentLine::TouchedOrLast;
    bool writesLineBoxes = true;

    // Customer display.
    DisplayStyle display = DisplayStyle::None;
    /// On when this holds.
    Switch displayOn;
    /// Rows: also on only when this position reads "1" or above.
    Position displayLevel{'1', 0};
    /// Rows: the row layout, the content ('2' the eight-digit display) and the width (0 means 30).
    Position displayLayout{'1', 0};
    Position displayContent{'1', 0};
    Position displayWidth{'1', 0, 2};
    /// Models: the model ('0' three rows of 30, '1' two of 20, '2' eight digits); TextModels: '0' the first, any
    /// other the second.
    Position displayModel{'1', 0};
    /// The eight-digit display shows the unit price when this holds, else the total.
    Switch digitsShowPrice{{'0', 171}, u"0"};
    /// In the eight-digit display, the line amount in place of the unit price.
    bool digitsShowAmount = false;
    /// A figure wider than its field goes to the display as that many asterisks.
    bool displayStarsWhenWide = false;

    // Second screen.
    SecondScreen secondScreen = SecondScreen::None;
    Switch secondScreenOn;
    Switch secondScreenToo;
    /// Mirror: the lines are mirrored one by one as they are written when this holds too.
    Switch mirrorLines;
    Switch mirrorLinesToo;
    /// The names the second screen shows come from the host's own goods, on the server too.
    bool secondScreenOwnNames = false;

    // Quantity entry.
    Switch quantityEntry;
    Switch quantityEntryToo;
    std::function<void()> SaleHost::*quantityEntryMember = &SaleHost::shape9;
};

/// The working values of one touch.
struct TileTouch {
    const SaleTileProfile& profile;
    SaleHost& host;
    TileContext& context;
    QString pgoodno;

    QString tileCode;
    QString customer;
    Decimal lastLineNumber;
    int pgmark = 0;
    int dealerLevel = 0;
    Decimal customerRate = 1;
    QString goodsCode;
    bool combinedLine = false;
    Decimal cutPrice;
    QString cutRemark;
    std::optional<Row> goods;
    Decimal goodsRate = 1;
    Decimal lineCost;
    bool weighed = false;
    Decimal tare;
    Decimal price;
    bool priority = false;
    Decimal quantity = 1;
    QString weightText = "   ";
    std::optional<int> touchedKey;
    bool merged = false;
    /// A class's own stage has written the lines of this touch: no merge, no line write.
    bool handled = false;
    /// Keys of the lines this touch wrote, the touched one first.
    std::vector<int> writtenKeys;
    bool timedSaleStop = false;
    /// No goods: the line stages are passed over.
    bool noGoods = false;
    bool ended = false;
    Decimal amount;
    Decimal tax;
    /// What a failing server statement of the present stage tells.
    QString channelLost;

    const Settings& marks() const { return context.marks; }
    const Decimals& decimals() const { return context.decimals; }
    bool english() const;
    /// "附", or "Attach" in English.
    QString partKind() const;
    /// The table as it lives, and its column.
    const Table& table(const Table& table) const { return context.tables[table]; }
    Column column(const Column& column) const { return context.tables(column); }
    std::optional<Row> first(const Query& query) const;
    /// The goods row of a code, or nothing.
    std::optional<Row> goodsRow(const QString& code) const;
    QString goodsName(const QString& code) const;
    void inform(const QString& text) const;

    /// The index of the line with the key, -1 when it is gone.
    int indexOfKey(int key) const;
    Row* touchedLine();
    /// Sets the price, and `gamount` where the tile keeps it.
    void setPrice(Row& line, const Decimal& price) const;
    void setLineAmount(Row& line) const;
    bool keepsLineAmount() const;
    Decimal lineAmount(const Row& line) const;
};

/// Runs the touch of a tile whose code is `pgoodno`. False when a server statement failed: the message is shown and
/// the sale is as it was before the touch.
bool touchTile(const SaleTileProfile& profile, SaleHost& host, TileContext& context, const QString& pgoodno);

namespace stage {
// The stages that the tiles share, in the order they run.
void tileCode(TileTouch& touch);
void stopSale(TileTouch& touch);
void customerTerms(TileTouch& touch);
void itemLookup(TileTouch& touch);
void itemData(TileTouch& touch);
void priceRules(TileTouch& touch);
void quantityMerge(TileTouch& touch);
void lineWrite(TileTouch& touch);
void totals(TileTouch& touch);
void tax(TileTouch& touch);
void currentLine(TileTouch& touch);
void customerDisplay(TileTouch& touch);
void secondScreen(TileTouch& touch);
void quantityEntry(TileTouch& touch);
} // namespace stage

/// Shared steps that stages call.
/// The scale's net weight, with its weight text; 1 for goods not weighed. False when the scale gave 0 every time.
bool readScale(TileTouch& touch);
void warnSafetyStock(TileTouch& touch, const Decimal& quantity);
/// The base tile's second screen mirrors each line as it is written.
bool mirrors(const TileTouch& touch);
/// Rewrites or adds the second screen's row of a line.
void mirrorLine(TileTouch& touch, const Row& line);
/// Part lines of the goods take their factor times the quantity.
void raiseParts(TileTouch& touch, const Decimal& quantity);
/// A new line of the sale with the next line key.
Row& appendLine(TileTouch& touch, const Decimal& lineNumber);

} // namespace kevra
