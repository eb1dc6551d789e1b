#include "shell/shipped_settings.h"

#include "schema/tables.h"
#include "shell/settings.h"
#include "shell/version.h"
#include "store/database.h"

namespace kevra {

namespace {

constexpr char ReceiptItem[] = "4100";
constexpr char PaymentItem[] = "5100";

struct Mark {
    char set;
    int position;
    int length;
    const char* text = "";
};

constexpr Mark StartLetters[] = {
    {'1', 300, 1, "C"}, // customers
    {'1', 302, 1, "S"}, // suppliers
    {'1', 304, 1, "E"}, // staff
    {'1', 306, 1, "M"}, // middle classes
    {'1', 308, 1, "K"}, // sub-classes
    {'1', 310, 1, "R"}, // contracts
    {'1', 313, 1, "G"}, // deposits
    {'1', 315, 1, "A"}, // receipts
    {'1', 317, 1, "F"}, // deposit refunds
    {'1', 319, 1, "D"}, // issues
    {'1', 333, 1, "B"}, // returns
    {'1', 287, 1, "P"}, // purchases
    {'1', 288, 1, "Q"}, // purchase returns
    {'1', 289, 1, "Y"}, // supplier payments
    {'5', 50, 1, "L"},  // phone messages
    {'5', 98, 1, "W"},  // to-do items
    {'5', 153, 1, "T"}, // stocktaking sheets
    {'6', 355, 1, "V"}, // vouchers
};

constexpr Mark Values[] = {
    {'1', 250, 3, "020"},   // decimals of quantities, prices and amounts
    {'1', 261, 3, "020"},   // the same on the cheque screens
    {'1', 311, 1, "C"},     // drive of the contract attachments
    {'1', 326, 2, "20"},    // blank lines after a batch of purchased items
    {'0', 1, 40, "jpg\\"},  // folder of the start desk's pictures
    {'3', 29, 6, "132008"}, // label lengths of barcode, name and price
    {'3', 90, 1, "-"},      // between group code and size
    {'5', 146, 1, "1"},     // outside lines
    {'5', 147, 2, "10"},    // seconds that a call window stays open
    {'6', 72, 2, "15"},     // lines on an invoice page
    {'6', 127, 2, "1"},     // copies of the four receipts
    {'6', 172, 2, "1"},          {'6', 217, 2, "1"},          {'6', 262, 2, "1"},
    {'6', 331, 1, "1"},                                                           // the cash-book module is there
    {'6', 332, 10, ReceiptItem}, {'6', 343, 10, PaymentItem}, {'6', 356, 1, "1"}, // so is the serial-number module
};

constexpr Mark Blanks[] = {
    {'1', 321, 3},   // local currency
    {'0', 41, 20},   // the start desk's pictures
    {'2', 1, 25},    // the single account
    {'2', 174, 120}, // captions of the items' and customers' own fields
    {'2', 301, 40},  // and the suppliers'
    {'2', 346, 10},  // dealer prices; a "0" at 346 would select the single account
    {'3', 40, 50},   // label printer
    {'3', 91, 42},   // size codes
    {'5', 2, 40},    // telephony folder
    {'5', 43, 5},    // extension
    {'5', 53, 40},   // SMS account
    {'5', 154, 6},   // columns of a count-terminal file
    {'5', 161, 6},   {'5', 168, 6},
    {'5', 175, 6},   {'6', 2, 10}, // invoice roll
    {'6', 19, 2},                  // invoice printer's status code
    {'6', 23, 6},                  // tax suffixes
    {'6', 30, 40},                 // invoice printer
    {'6', 85, 40},                 // the four receipt printers
    {'6', 130, 40},  {'6', 175, 40},
    {'6', 220, 40},  {'6', 265, 64}, // the front desk's store, discount item, customer and payment kinds
    {'6', 357, 2},                   // compared length of a serial number
};

void apply(Settings& settings, std::span<const Mark> marks)
{
    for (const Mark& mark : marks)
        settings.setmark(mark.set, mark.position, mark.length, mark.text);
}

} // namespace

void applyShippedSettings(Settings& settings)
{
    apply(settings, StartLetters);
    apply(settings, Values);
    apply(settings, Blanks);
    for (const Position* position : allPositions())
        if (position->shipped)
            settings.set(*position, position->shipped);
    settings.setValue(setting::title, "Kevra");
    settings.setValue(setting::tempFolder, "tmp\\");
    settings.setValue(setting::backupDrive, "C");
    settings.setValue(setting::backupFolder, "KV_BACK");
    settings.setValue(setting::searchPath, "data;jpg;prg;rpt");
    settings.setValue(setting::formRgb, QString::number(0xf5f1ee)); // a cool, light grey
    settings.setValue(setting::program, QString("00") + ProgramCode);
    settings.setValue(setting::updatedVersion, ProgramVersion);
    settings.setValue(setting::edition, "DBF");
    settings.setValue(setting::oneCompany, "0");
}

void insertShippedRows(Database& database)
{
    database.insert({
        Row(costi::table, {{costi::itemno, ReceiptItem}, {costi::itemname, "租賃收入"}, {costi::pkno, 1}}),
        Row(costi::table, {{costi::itemno, PaymentItem}, {costi::itemname, "進貨支出"}, {costi::pkno, 2}}),
    });
}

} // namespace kevra
