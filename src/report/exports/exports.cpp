/*
 * Turns a document or bare rows into files. A page range is resolved to page indexes when the
 * Selection is made, an encoder turns those pages into bytes, and the bytes are then written as a
 * whole. Pictures take a path of their own because they give one file for each page.
 */
#include "report/exports/exports.h"

#include "base/error.h"
#include "base/text.h"
#include "report/engine/words.h"
#include "report/exports/formats.h"
#include "report/exports/tables.h"

#include "platform/staged_files.h"
#include "platform/whole_file.h"

#include <QBuffer>

namespace kevra {
namespace {

constexpr int JpegDpi = 150;
constexpr int JpegQuality = 80;
constexpr int PixelsPerModule = 6;

constexpr Word<ExportFormat> Extensions[] = {{"xlsx", ExportFormat::Workbook}, {"rtf", ExportFormat::WordProcessor},
                                             {"pdf", ExportFormat::Pdf},       {"html", ExportFormat::Html},
                                             {"JPG", ExportFormat::Jpeg},      {"txt", ExportFormat::Text},
                                             {"krp", ExportFormat::Portable},  {"xml", ExportFormat::Xml}};

/// Each page is written aside and all take their names at the end, so that a failure leaves the folder as it was.
/// The drafts are made as every other export is, so that the pages get the same permissions.
QStringList exportPictures(const Selection& pages, const QString& path)
{
    const QFileInfo file(path);
    // The folder part is kept just as it was typed: "out/output.JPG" gives "out/output", to which
    // the page number is added.
    const QString mainName = path.chopped(file.fileName().size()) + file.fileName().remove(".JPG");
    QStringList written;
    StagedFiles drafts;
    pages.forEach([&](const Page&, bool) {
        // The count of pages done serves as the document's page index. That holds only because
        // exportDocument() selects all pages here; with a range of 5-9 it would draw page 1 first.
        const int index = int(written.size());
        written << mainName + QString::number(index + 1) + ".JPG";
        drafts.write(written.last(), encodedImage(pages.document.pageImage(index, JpegDpi), "JPG", JpegQuality));
    });
    drafts.commit();
    return written;
}

QByteArray bytesOf(const Selection& pages, ExportFormat format)
{
    switch (format) {
    case ExportFormat::Workbook:
        return toWorkbook(pages);
    case ExportFormat::WordProcessor:
        return toRtf(pages);
    case ExportFormat::Html:
        return toHtml(pages);
    case ExportFormat::Text:
        return toPlainText(pages);
    case ExportFormat::Portable:
        return toPortable(pages);
    case ExportFormat::Xml:
        return toXml(pages);
    // Pdf comes here. Jpeg does not, as exportDocument() handles it before.
    default:
        return toPdf(pages);
    }
}

} // namespace

QString fileExtension(ExportFormat format)
{
    return wordFor(Extensions, format);
}

PageRange PageRange::parse(const QString& text)
{
    if (isBlank(text) || text == "ALL")
        return {};
    // A part that is missing or no number reads as 0, so "7" becomes 7-7, "-3" becomes 1-3 and
    // "5-" becomes 5-5.
    const int first = std::max(1, text.section(u'-', 0, 0).toInt());
    const int typedLast = text.section(u'-', 1, 1).toInt();
    const int last = typedLast > 0 ? typedLast : first;
    return {std::min(first, last), std::max(first, last)};
}

// A range that reaches past the end is cut: 8-12 of ten pages gives 7, 8 and 9. A document without
// pages throws even when all are asked for.
std::vector<int> PageRange::indexesIn(const Document& document) const
{
    const bool isAll = first == 0 || last == 0;
    std::vector<int> indexes;
    for (int page = 1; page <= document.pageCount(); ++page) {
        if (isAll || (page >= first && page <= last))
            indexes.push_back(page - 1);
    }
    if (indexes.empty())
        throw Error(QString("頁次 %1-%2 超出範圍,報表共 %3 頁").arg(first).arg(last).arg(document.pageCount()));
    return indexes;
}

QStringList exportDocument(const Document& document, ExportFormat format, const QString& path, PageRange pages,
                           const Progress& progress)
{
    if (format == ExportFormat::Jpeg)
        return exportPictures({document, {}, progress}, path);
    // The pages are selected and encoded before the file is touched, so a range outside the
    // document leaves an existing file alone.
    writeWholeFile(path, bytesOf({document, pages, progress}, format));
    return {path};
}

void exportCsv(const Rows& rows, const QString& path)
{
    writeWholeFile(path, toCsv(valueTableOf(rows)));
}

void bz_rpt2pdf(const Report& report, const ReportStyle& style, const QString& path, const PdfPasswords& passwords)
{
    // Selection keeps only a reference to its document, so rendering, selecting and encoding stay
    // in one statement, to whose end a temporary lasts.
    writeWholeFile(path, toPdf({render(report, style), {}}, passwords));
}

QByteArray encodedImage(const QImage& image, const char* format, int quality)
{
    QBuffer buffer;
    // Saving fails for an empty image or a format that Qt cannot write.
    if (!image.save(&buffer, format, quality))
        throw Error(QString("無法產生 %1 圖片").arg(format));
    return buffer.data();
}

QByteArray pngOf(const PlacedPicture& picture)
{
    const QImage& image = picture.image;
    if (!picture.isBarcode)
        return encodedImage(image, "PNG");
    // Widening by a whole factor keeps the bars in proportion, and the height follows the box: 100
    // pixels in a box of 40 by 20 mm become 600 by 300. At least 1 is kept for the height, as an
    // image scaled to 0 would be empty and fail to encode.
    const int width = image.width() * PixelsPerModule;
    return encodedImage(image.scaled(width, std::max(1, qRound(width * picture.box.height() / picture.box.width()))),
                        "PNG");
}

} // namespace kevra
