#pragma once

#include "purchasing/rules/purchase_tables.h"
#include "purchasing/screens/purchasing_screen.h"

namespace kevra {

/// What the goods-received screen and the purchase-return screen share. Each lays out these fields and its own.
class GoodsDocumentScreen : public PurchasingScreen {
protected:
    struct Twin {
        const PurchaseTables& tables;
        const View& lines;
        PriceSource (*priceSource)(const Settings&);
        QString remarkWindow;
        QString quantityWindow;
        QString taxWindow;
    };

    GoodsDocumentScreen(const Opening& opening, const RecordKind& kind, Twin twin);

    Entry dateEntry(const QString& caption);
    Entry storeEntry(const QString& caption) const;
    Entry supplierEntry();
    /// The tax kind and the three totals.
    Item totals(const QString& subtotalCaption);

    Entry positionCell();
    Entry itemCell(const QString& caption);
    Entry nameCell(const QString& caption);
    Entry unitCell() const;
    Entry quantityCell(const QString& caption);
    Entry priceCell(const QString& caption);
    Entry amountCell(const QString& caption) const;
    GridSpec lineGrid(std::vector<Entry> cells);

    void startNew() override;
    void addUp();
    /// Only when the user may change the line does it take the answer.
    void calculateQuantity(Row& line);

    /// The user has left the supplier's code; this is its `sup` row.
    virtual void takeTerms(const Row& supplier) = 0;
    /// The line's code names no item. True lets it stand, false and Refusal keep the focus in it.
    virtual bool acceptsUnknownItem(Row& line) = 0;

    Lines& m_lines;

private:
    bool acceptsDate();
    bool acceptsItem(Row& line);
    void chooseItem(Row& line, const QString& window);
    void completeLine(Row& line);
    void choosePastPrice(Row& line);
    void askTaxRate();
    std::optional<Choice> askAbout(const Row& line, const QString& window);

    Twin m_twin;
    bool m_numberFollowsDate;
    /// The code that a window has just answered, which is not to be taken for a barcode.
    QString m_chosenItem;
};

} // namespace kevra
