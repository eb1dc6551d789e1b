#pragma once

#include "framework/forms/screen.h"

namespace kevra {

/// A small table edited whole in one grid.
struct CodeTable {
    using Window = class CodeTableScreen;

    QString title;
    const View* view;
    /// The view's key fields. With them a save fails, writing nothing, on a row that another workstation deleted or
    /// changed in its key or in a field that this user changed too; without them the last save wins.
    std::vector<Column> key;
    std::vector<Entry> columns;
    /// A row in which this field is blank is dropped by the save.
    Column required;
    QString helpTopic;
    bool isAdjustable = false;
    std::vector<Column> notCopied;
    /// Inside the transaction, on a copy of the rows, before the blank ones are dropped.
    std::function<void(Database&, Lines&)> beforeSave;
};

class CodeTableScreen : public Screen {
public:
    /// `extra` buttons stand in the bar, behind the command group.
    CodeTableScreen(const Opening& opening, CodeTable table, const std::vector<Command>& extra = {});

    Lines& lines(const Table&) override { return m_rows; }

private:
    void opened() override { reload(); }
    void closeRequested() override;
    void edit();
    void save();
    void reload();

    CodeTable m_table;
    Lines m_rows;
};

} // namespace kevra
