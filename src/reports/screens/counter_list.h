#pragma once

#include "framework/forms/screen.h"
#include "reports/rules/counter_lists.h"
#include "schema/tables.h"

namespace kevra {

inline constexpr Cell ContractCell{4, 1};
inline constexpr Cell ReceiptCell{5, 3};

/// A read-only list of the counter: criteria, rows, and buttons to page through them.
class CounterList : public Screen {
protected:
    enum class Clearing { Offered, NotOffered };

    static constexpr auto customer = ctm::ctmno.as("lcCtmno");
    static constexpr auto item = goods::goodno.as("lcGoodno");

    CounterList(const Opening& opening, const QString& title);

    void setList(const Item& criteria, std::vector<Entry> columns, Clearing clearing);
    /// What a double click, or Enter, does in the column of that field.
    void onColumn(const Column& field, std::function<void(const Row&)> action);
    /// False when the user may not open it.
    bool openDocument(const QString& window, Cell cell, const QString& number);

    void showRows(const Query& query);
    /// Refuses when it finds nothing, and keeps the rows.
    void showFound(const Query& query);

    /// The "查詢" button.
    virtual void query() = 0;
    void takeFocus() override;

    Entry itemBox() const;
    Item periodBoxes(const QString& caption) const;
    ListPeriod period() const;
    RowList& list() const { return *m_list; }

private:
    Item buttons(Clearing clearing);

    RowList* m_list = nullptr;
    std::vector<std::pair<Column, std::function<void(const Row&)>>> m_actions;
};

} // namespace kevra
