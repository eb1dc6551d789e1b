#include "report/engine/document.h"

#include "report/engine/page_painter.h"
#include "report/engine/paginator.h"
#include "report/engine/text_lines.h"

#include <QPainter>

namespace kevra {
namespace {

constexpr double MillimetresPerMetre = 1000;

/// Those of the detail band that has the most texts.
std::vector<double> columnEdgesOf(const Layout& layout)
{
    std::vector<double> most;
    for (const Band& band : layout.bands) {
        std::vector<double> edges;
        for (const Element& element : band.elements) {
            if (band.kind == BandKind::Detail && element.hasContent() && !layout.labels)
                edges.push_back(layout.margins.left() + element.box.left());
        }
        if (edges.size() > most.size())
            most = edges;
    }
    std::ranges::sort(most);
    most.erase(std::unique(most.begin(), most.end()), most.end());
    return most;
}

/// `from` and `to` count in the text without its soft breaks.
QRectF boxOf(const PlacedText& text, qsizetype from, qsizetype to, Typesetter& typesetter)
{
    QRectF box;
    qsizetype start = 0;
    qsizetype consumed = 0;
    int index = 0;
    for (const QString& line : text.lines()) {
        const auto widthUpTo = [&](qsizetype end) {
            return typesetter.width(line.first(std::clamp<qsizetype>(end - start, 0, line.size())), text.font);
        };
        const QRectF whole = typesetter.lineBox(text, line, index++);
        if (from < start + line.size() && to > start)
            box |= QRectF(whole.left() + widthUpTo(from), whole.top(), widthUpTo(to) - widthUpTo(from), whole.height());
        consumed += line.size() + 1;
        start += line.size() + (consumed <= text.text.size() && text.text[consumed - 1] == u'\n');
    }
    return box;
}

} // namespace

void Document::paint(QPainter& painter, int page) const
{
    PagePainter().paint(painter, pages.at(page));
}

QImage Document::pageImage(int page, int dpi) const
{
    const double scale = dpi / MillimetresPerInch;
    QImage image((pageSize * scale).toSize(), QImage::Format_RGB32);
    if (image.isNull())
        throw Error("頁面太大,無法轉成圖片");
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paint(painter, page);
    painter.end();
    image.setDotsPerMeterX(qRound(scale * MillimetresPerMetre));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    return image;
}

QString Document::pageText(int page) const
{
    QString result;
    for (const TextLine& line : textLines(pages.at(page))) {
        for (const PlacedText* text : line)
            result += text->unwrapped() + (text == line.back() ? u'\n' : u'\t');
    }
    return result;
}

std::vector<Document::Match> Document::find(const QString& wanted) const
{
    std::vector<Match> matches;
    Typesetter typesetter;
    for (int page = 0; page < pageCount() && !wanted.isEmpty(); ++page) {
        for (const TextLine& line : textLines(pages[page])) {
            for (const PlacedText* text : line) {
                const QString words = text->unwrapped();
                for (qsizetype at = 0; (at = words.indexOf(wanted, at, Qt::CaseInsensitive)) >= 0; at += wanted.size())
                    matches.push_back({page, boxOf(*text, at, at + wanted.size(), typesetter)});
            }
        }
    }
    return matches;
}

void Document::append(Document other)
{
    if (pages.empty())
        *this = std::move(other);
    else
        std::ranges::move(other.pages, std::back_inserter(pages));
}

Document render(const Report& report, const ReportStyle& style, const Progress& progress)
{
    Document document = render(loadLayout(report.layout, style.layoutFolder), report, style, progress);
    document.name = report.layout;
    if (document.title.isEmpty())
        document.title = report.layout;
    return document;
}

Document render(const Layout& layout, const Report& report, const ReportStyle& style, const Progress& progress)
{
    Names names(report, style);
    const CompiledLayout compiled(layout, names);
    BandFiller filler(layout.fileName, style);
    std::vector<int> runLengths;
    if (compiled.needsPageCount) {
        Paginator counter(compiled, filler, names.rowCount());
        counter.paginate(progress);
        runLengths = counter.runLengths();
    }
    // A title worked out at print time is no file title.
    const QString title = layout.title.contains(u'{') ? layout.fileName : layout.title;
    return {layout.fileName, title.isEmpty() ? layout.fileName : title, layout.paper, columnEdgesOf(layout),
            Paginator(compiled, filler, names.rowCount(), runLengths).paginate(progress)};
}

} // namespace kevra
