#pragma once

#include "base/value.h"

#include <functional>
#include <memory>
#include <vector>

namespace kevra {

/// The rows of a workbook's first worksheet, read one at a time from the first on, so that a sheet of a million rows
/// is never held whole. A row's cells run from the first column on; a row with nothing in it is an empty one, and so
/// is each row that the sheet leaves out. A cell is a text or a number; one formatted as a date is its day number,
/// which the reader checks and counts as a spreadsheet does. An empty cell is an empty Value. Reads `.xlsx` and the
/// older `.xls`, told apart by their contents, not their name. Throws Error for a file that is neither or is damaged.
class WorkbookRows {
public:
    /// `reading` is told now and then while the workbook is opened, which for a large one takes a while.
    explicit WorkbookRows(const QString& path, const std::function<void()>& reading = {});
    ~WorkbookRows();
    WorkbookRows(const WorkbookRows&) = delete;
    WorkbookRows& operator=(const WorkbookRows&) = delete;

    /// The next row's cells; false after the last row.
    bool next(std::vector<Value>& cells);
    /// How far through the sheet the rows read so far reach, from 0 to 1000.
    int permille() const;

    class Sheet;

private:
    std::unique_ptr<Sheet> m_sheet;
};

} // namespace kevra
