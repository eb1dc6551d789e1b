/*
 * Paints the chosen pages into a PDF in memory, then has that draft rewritten with corrected
 * ToUnicode maps and optional passwords. toPdf() needs the draft first, because the maps to be
 * corrected are those that Qt wrote into it. For each map, correctedMap() cuts out the entries,
 * correctedEntries() expands them into single ones, and TrueCharacters swaps a code for the
 * character that the document uses.
 */
#include "report/exports/formats.h"

#include "base/error.h"
#include "base/text.h"
#include "report/engine/typesetter.h"
#include "report/exports/pdf_rewriter.h"
#include "report/exports/printing.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>

#include <bitset>

namespace kevra {
namespace {

constexpr int CodeCount = 0x10000;
constexpr int MostEntriesInBlock = 100;

/// Qt labels a glyph with the lowest character that has it, which for 金, 日 or 用 is a Kangxi radical: text copied
/// from the file, or searched in it, would be wrong. This finds the character that the document really holds.
class TrueCharacters {
public:
    explicit TrueCharacters(const Document& document)
    {
        for (const Page& page : document.pages()) {
            for (const PlacedText& text : page.texts) {
                for (const QChar c : text.text)
                    m_used[c.unicode()] = c >= u' ';
            }
        }
        for (const Family family : {Family::Sans, Family::Serif}) {
            Face face{QRawFont::fromFont(toQFont({family}))};
            for (int code = 0; code < CodeCount; ++code) {
                if (m_used[code])
                    face.characters.insert(face.glyph(code), code);
            }
            // Glyph 0 means that the face lacks the character. Left in, it would make all lacking
            // characters look alike.
            face.characters.remove(0);
            m_faces.push_back(face);
        }
    }

    int operator()(int code) const
    {
        for (const Face& face : m_faces) {
            // A code that the document uses is returned unchanged. Otherwise the character sharing
            // its glyph is sought, so U+2F00 turns into U+4E00 if the document holds the latter
            // and the face draws both with one glyph.
            if (!m_used[code] && face.characters.contains(face.glyph(code)))
                return face.characters[face.glyph(code)];
        }
        return code;
    }

private:
    struct Face {
        QRawFont font;
        QHash<quint32, int> characters;

        quint32 glyph(int code) const { return font.glyphIndexesForString(QChar(code)).value(0); }
    };

    std::bitset<CodeCount> m_used;
    std::vector<Face> m_faces;
};

/// Reads the lines `<first> <last> <code>` and `<first> <last> [<code> ...]` of a ToUnicode map.
QStringList correctedEntries(const QString& ranges, const TrueCharacters& trueCharacter)
{
    static const QRegularExpression range(R"(<(\w{4})> <(\w{4})> (\[[^\]]*\]|<\w{4}>))");
    const auto hex = [](int number) { return QString("<%1>").arg(number, 4, 16, QChar(u'0')); };
    QStringList entries;
    for (const QRegularExpressionMatch& match : range.globalMatch(ranges)) {
        const int first = match.captured(1).toInt(nullptr, 16);
        const QStringList codes = match.captured(3).split(u'<').mid(1);
        // "<0003> <0005> <2f00>" counts on from its single code and gives 2f00, 2f01 and 2f02 for
        // the glyphs 3 to 5, while a bracketed list names a code for each glyph.
        for (int i = 0; first + i <= match.captured(2).toInt(nullptr, 16); ++i) {
            const bool isListed = i < codes.size();
            const int code = codes.value(isListed ? i : 0).left(4).toInt(nullptr, 16) + (isListed ? 0 : i);
            entries << hex(first + i) + u' ' + hex(trueCharacter(code % CodeCount));
        }
    }
    return entries;
}

QString correctedMap(const QString& map, const TrueCharacters& trueCharacter)
{
    constexpr QStringView Opening = u"endcodespacerange\n";
    // Without the marker indexOf() gives -1, so begin falls below the marker's length and the map
    // is returned unchanged. A missing end has the same result through end < begin.
    const qsizetype begin = map.indexOf(Opening) + Opening.size();
    const qsizetype end = map.indexOf(u"endcmap");
    if (begin < Opening.size() || end < begin)
        return map;
    const QStringList entries = correctedEntries(map.sliced(begin, end - begin), trueCharacter);
    QString result = map.first(begin);
    // A CMap allows at most 100 entries between beginbfchar and endbfchar: 250 entries give blocks
    // of 100, 100 and 50.
    for (qsizetype i = 0; i < entries.size(); i += MostEntriesInBlock) {
        const QStringList block = entries.mid(i, MostEntriesInBlock);
        result += QString("%1 beginbfchar\n%2\nendbfchar\n").arg(block.size()).arg(block.join(u'\n'));
    }
    return result + map.sliced(end);
}

QByteArray painted(const Selection& pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(pages.document.title);
    writer.setCreator("Kevra");
    // Margins would shift the painter's origin, but the pages are measured from the corner of the
    // paper.
    writer.setPageMargins({});
    if (!paintPages(pages, writer))
        throw Error("無法產生 PDF 檔");
    return buffer.data();
}

} // namespace

QByteArray toPdf(const Selection& pages, const PdfPasswords& passwords)
{
    const QByteArray draft = painted(pages);
    const TrueCharacters trueCharacter(pages.document);
    const auto given = [](const QString& password) { return isBlank(password) ? QString() : password; };
    try {
        return rewrittenPdf(
            draft, [&](const QString& map) { return correctedMap(map, trueCharacter); }, given(passwords.user),
            given(passwords.owner));
    } catch (const std::runtime_error& error) {
        throw Error(QString("無法產生 PDF 檔:%1").arg(error.what()));
    }
}

} // namespace kevra
