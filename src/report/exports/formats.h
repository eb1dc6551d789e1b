#pragma once

#include "report/exports/exports.h"

namespace kevra {

/// The pages that an export is asked for.
class Selection {
public:
    Selection(const Document& document, PageRange range, Progress progress = {})
        : document(document), m_indexes(range.indexesIn(document)), m_progress(std::move(progress))
    {
    }

    /// Calls `visit(page, isFirst)` and reports the progress.
    template <class Visit>
    void forEach(Visit visit) const
    {
        int done = 0;
        for (const int index : m_indexes) {
            visit(document.page(index), done == 0);
            ++done;
            if (m_progress)
                m_progress(done, int(m_indexes.size()));
        }
    }

    const Document& document;

private:
    std::vector<int> m_indexes;
    Progress m_progress;
};

// The bytes of each format, a file to each.
QByteArray toPdf(const Selection& pages, const PdfPasswords& passwords = {});
QByteArray toWorkbook(const Selection& pages);
QByteArray toRtf(const Selection& pages);
QByteArray toHtml(const Selection& pages);
QByteArray toPlainText(const Selection& pages);
QByteArray toXml(const Selection& pages);
QByteArray toPortable(const Selection& pages);

QByteArray encodedImage(const QImage& image, const char* format, int quality = -1);
/// A barcode is enlarged, so that no program blurs its bars.
QByteArray pngOf(const PlacedPicture& picture);

inline constexpr auto ByteOrderMark = "\xEF\xBB\xBF";

} // namespace kevra
