#pragma once

#include "base/error.h"
#include "report/engine/document.h"

namespace kevra {

enum class ExportFormat { Workbook, WordProcessor, Pdf, Html, Jpeg, Text, Portable, Xml };

/// Without the point: "xlsx", "rtf", "pdf", "html", "JPG", "txt", "krp", "xml".
QString fileExtension(ExportFormat format);

/// Pages as the user counts them, from 1. As it is made, it means all of them.
struct PageRange {
    int first = 0;
    int last = 0;

    /// Reads "5-9". A first page of 0 is 1, a last page of 0 is the first, and a reversed range is swapped.
    /// A blank text and "ALL" are all pages.
    static PageRange parse(const QString& text);
    /// The document's pages, from 0, that lie in the range; all of them when either end is 0. Throws Error if none
    /// does.
    std::vector<int> indexesIn(const Document& document) const;
};

/// Answers the files written. On any failure it throws Error and leaves no half-written file. `progress` counts pages.
///
/// Jpeg writes a file for every page, whatever the range: "output.JPG" gives output1.JPG, output2.JPG and so on.
QStringList exportDocument(const Document& document, ExportFormat format, const QString& path, PageRange pages = {},
                           const Progress& progress = {});

/// Reads a file that was exported as Portable or Xml. Throws Error.
Document loadDocument(const QString& path);

/// The rows as they are, under their field names: UTF-8 with a byte-order mark. Throws Error.
void exportCsv(const Rows& rows, const QString& path);

struct PdfPasswords {
    QString user;  ///< Needed to open the file.
    QString owner; ///< Needed to change it.
};

/// Prints a report into a PDF file, encrypted when either password is not blank. Throws Error.
void bz_rpt2pdf(const Report& report, const ReportStyle& style, const QString& path,
                const PdfPasswords& passwords = {});

} // namespace kevra
