#pragma once

#include "framework/screens.h"

namespace kevra {

/// The inquiry over the open phone messages or the open to-do items: those not yet closed, oldest first, each row
/// in the colour of its urgency; a click on the first column opens the one to be followed up.
struct OpenItems {
    using Window = class OpenItemsInquiry;

    QString title;
    std::vector<Entry> columns;
    Field<int> urgency;
    Item filters;
    std::function<Query(const Row& criteria, QDate today)> find;
    /// Opened with "EDI" and the clicked row.
    QString followWindow;
    /// Between "查詢資料" and the stretch.
    BarParts buttons;
    QString adjustmentWindow;
};

class OpenItemsInquiry : public Screen {
public:
    OpenItemsInquiry(const Opening& opening, const OpenItems& items);

private:
    void opened() override { query(); }
    void query();
    void follow();

    std::function<Query(const Row&, QDate)> m_find;
    QString m_followWindow;
    RowList* m_list;
};

/// The follow-up dialog's save: writes the fields it may change into the stored row of that key, or refuses one
/// that is no longer on file.
void storeFollowUp(Screen& screen, const Field<QString>& key, const std::vector<std::pair<Column, Value>>& fields);

} // namespace kevra
