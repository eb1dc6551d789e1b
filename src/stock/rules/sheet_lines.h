#pragma once

#include "stock/rules/count_file.h"
#include "store/database.h"
#include "store/lines.h"
#include "store/table_copy.h"

#include <map>
#include <set>

// How the lines of a stocktaking sheet are made: by hand, from a store, from a batch pick or from a count file.
// Nothing here writes to the database; the sheet's save does.

namespace kevra {

/// The stock that a sheet counts against: what the store holds less what this sheet's stored lines have posted there,
/// so that a stored sheet never counts its own difference twice.
class BookQuantities {
public:
    BookQuantities(Database& database, const QString& sheet);

    /// Reads what these items hold in every store a batch at a time, for a caller that asks for many of them;
    /// `progress` is told after each batch.
    void readItems(const std::vector<QString>& items, const Progress& progress = {});
    Decimal of(const QString& item, const QString& store);
    /// Only the first line of an item and store carries its book quantity; a further lot of them counts against 0.
    Decimal forLine(const Lines& lines, const Row& line);

private:
    using Key = std::pair<QString, QString>;

    Database& m_database;
    std::map<Key, Decimal> m_posted;
    std::set<QString> m_itemsRead;
    std::map<Key, Decimal> m_held; ///< Of the items read, by code and store as SQL matches them.
};

/// The caption of a sheet's difference, which a refusal of one names.
inline constexpr char DifferenceCaption[] = "盤盈(+)/虧(-)";

/// Counted less book. Refuses a difference too wide to store, and leaves the line as it was.
void settleDifference(Row& line);

/// A line whose goods code or store changed, or that has none read yet, takes its book quantity; a counted quantity of
/// 0 takes it too. `readFor` is the goods code and store that its book quantity was read for.
void readBookQuantity(BookQuantities& books, const Lines& lines, Row& line,
                      std::optional<std::pair<QString, QString>> readFor);

/// The stock of the sheet's fill store, or of every store, with lent-out quantities, in place of all lines. Throws
/// Refusal when the store holds nothing.
void fillFromStore(Database& database, Row& sheet, Lines& lines);

/// Items of a batch pick, behind the lines that have a goods code.
void addPickedItems(Database& database, Row& sheet, Lines& lines, const Rows& picked);

struct CountImport {
    enum class Mode { Replace, Merge };
    Mode mode = Mode::Replace;
    /// The goods value may be an item's barcode.
    bool matchesBarcodes = false;
    int priceDecimals = 0;
};

/// Adds up the file's records by goods code, store and lot, and puts the totals on the sheet. The records are walked
/// through once, and again only where a barcode and a code of one item both occur; `progress` is told how far the
/// walks, the look-ups of the items and the placing of the totals are. What it throws gives the import up and leaves
/// the sheet as it was, as does any refusal.
void importCounts(Database& database, const Row& sheet, Lines& lines, const CountRecords& records,
                  const CountImport& import, const Progress& progress = {});
/// Of records at hand.
void importCounts(Database& database, const Row& sheet, Lines& lines, const std::vector<CountRecord>& records,
                  const CountImport& import);

/// 1 to n in the present order.
void renumberSheet(Row& sheet, Lines& lines);

} // namespace kevra
