#pragma once

#include "rental/rules/rental_settings.h"
#include "schema/tables.h"
#include "shell/context.h"
#include "store/lines.h"

// The open sale of a till. It lives in memory, shared by the cashier screen, its windows and its tiles, until the
// checkout stores it; before that nothing but numbers is written.

namespace kevra {

enum class SaleMode { Rental, BuyOut };

/// Where the keypad types and what Enter does.
enum class EntryMode { AddItem, Quantity, Price, OutQuantity, Customer, TaxId, StockLookUp };

/// "新增項目", "修改數量" …
QString entryModeCaption(EntryMode mode);

struct Sale {
    Row header{rent::table};
    Lines lines{rentitem::table};
    /// The invoice kind; the header's `taxmark` follows it at the save.
    TaxKind kind = TaxKind::Triplicate;
    SaleMode mode = SaleMode::Rental;
    /// 總數: the quantities charged, or after the quantity panel the quantities out.
    Decimal shownQuantity;
    /// Lines that a discount added since the last count; the count waits for the next entry.
    int uncountedLines = 0;
    /// The cashier chose that the duplicate invoice shows its tax apart, where the settings offer it.
    bool listsTax = false;

    /// The highest line number, 0 without lines.
    Decimal lastLineNumber() const;
    /// By line key; -1 when it is gone.
    int indexOfKey(int key) const;
    int indexOfNumber(const Decimal& number) const;
    bool hasItems() const;
    /// 項目: the lines as last counted.
    int shownLineCount() const { return int(lines.size()) - uncountedLines; }
};

/// The invoice kind a new sale starts with.
TaxKind defaultInvoiceKind(const Settings& settings);
/// "三聯", "二聯" or "零稅".
QString invoiceCaption(TaxKind kind);

/// A new sale of the till's shift: store, member, date and time, the contract number peeked, a call number taken.
Sale newSale(Context& context, const QString& shift);
/// The same without what the database gives: no contract number peeked and no call number.
Sale blankSale(const Context& context, const QString& shift);
/// A stored front-desk contract and its lines, as the cashier shows it between sales: nothing in it is worked out
/// again.
Sale storedSale(Database& database, const Row& contract, const Settings& settings);
/// Peeks at the contract number that the checkout will draw; blank with typed numbering.
QString previewContractNumber(Context& context, QDate date);

/// Amount, invoice amount, tax and total from the lines. Tax only on a triplicate invoice; on the others it stands.
void totalSale(Sale& sale, const Settings& settings);
/// The line's quantity charged times its price, rounded to the amount decimals.
Decimal lineAmountOf(const Row& line, const Settings& settings);

/// The item with that code, or else the one with that barcode; exact, blanks at the end aside.
std::optional<Row> findItem(Database& database, const QString& code);
/// The list price, or with dealer prices on the price of the customer's level.
Decimal frontDeskPrice(Database& database, const Settings& settings, const Row& item, const QString& customer);
/// Appends a line of one of the item at that price, keyed from the header's counter, and answers its index. It has no
/// line number yet.
int appendItemLine(Row& header, Lines& lines, const Row& item, const Decimal& price);
/// Appends a line of one of the item and answers its index; nothing when no item has the code.
std::optional<int> addItem(Sale& sale, Context& context, const QString& code);

/// Removes the line and numbers the rest anew; answers the index that becomes current, -1 when none is left. The
/// last line gone, the sale takes the default invoice kind again.
int removeLine(Sale& sale, int index, const Settings& settings);

struct PanelValues {
    Decimal quantity;
    Decimal price;
    Decimal out;
};
/// The quantity panel's OK on the line with that number; false, writing nothing, when it is gone.
bool applyPanel(Sale& sale, const Decimal& lineNumber, const PanelValues& values, const Settings& settings);

enum class DiscountKind { LineAmount = 1, LinePercent = 2, SaleAmount = 3, SalePercent = 4 };
/// A line discount lowers the current line's price; a whole-sale one adds a line of the discount item with a
/// negative price. A percentage is the part that remains. Refuses the whole-sale kinds without a discount item.
void giveDiscount(Sale& sale, int current, DiscountKind kind, const Decimal& value, const Settings& settings);
/// Refuses a user who may not give discounts, and a sale without lines.
void checkDiscountAllowed(const Sale& sale, const Context& context);

/// The customer with that code, or else the one with that card number; the delivery address becomes theirs and the
/// tax is worked out again. False when there is none.
bool changeCustomer(Sale& sale, Database& database, const QString& text, const Settings& settings);

} // namespace kevra
