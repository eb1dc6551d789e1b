#pragma once

#include "report/engine/report.h"

#include <QStringList>

namespace kevra {

/// A spreadsheet listing. Expressions are those of the layouts; docs/layouts.md describes descriptors and hooks.
struct Listing {
    /// One descriptor for each column, such as "S,2,0012,21,10,00,金額,qty*price".
    QStringList cFldtype;
    /// Above 0: rows are grouped by column 1, and that many columns are written on a group's first row only.
    int cSubmark = 0;
    int nlinetype = 1;        ///< The border type of the data rows.
    int nmidcol = 1;          ///< The column of the centred titles.
    QString cfunction;        ///< The title.
    QStringList cHead;        ///< Header lines; one that begins with "!" wraps.
    bool ncontentline = true; ///< Whether to write the caption row.
    QString cEndstatus;       ///< A condition that ends the listing.

    // Names of hook programs. "*" as cSubtotprg or cEndprg is the built-in row.
    QString cTitleprg, cFuncprg, cHeadprg, cContentprg, cPlistprg, cListprg, cSubtotprg, cEndprg;
    /// Turns a hook's name into the path of its program.
    std::function<QString(const QString&)> programPath;

    bool english = false;
    std::function<void(const QString&)> showStatus;
};

/// Writes the report's rows as a workbook. Throws Error, and then has written nothing.
void writeListing(const Listing& listing, const Report& report, const ReportStyle& style, const QString& path);
/// The same, and opens the workbook with the desktop.
void eprint(const Listing& listing, const Report& report, const ReportStyle& style, const QString& path);

} // namespace kevra
