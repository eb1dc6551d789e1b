/*
 * Measures, cuts and cleans text, and turns it into code page 950 bytes and back. The width
 * functions all count through `widthOf`, so a cut text and its padding agree. `toCp950` and
 * `sortKey` share `encode` and differ only in what they append for a character the code page
 * lacks.
 */
#include "base/text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kevra {

namespace {

// A surrogate pair counts its two columns on the high half and none on the low one, so
// `cutToWidth` never parts the halves.
int widthOf(QChar unit)
{
    if (unit.unicode() < 0x80)
        return 1;
    return unit.isLowSurrogate() ? 0 : 2;
}

/// The two bytes of a character, or 0 when the code page lacks it.
quint16 cp950Code(QChar character)
{
    // Kept per thread, so it needs no lock. A character the code page lacks is kept as 0 and is
    // not tried again.
    thread_local QHash<char16_t, quint16> known;
    if (character.isSurrogate())
        return 0;
    auto code = known.find(character.unicode());
    if (code == known.end()) {
        thread_local QStringEncoder encoder("windows-950", QStringConverter::Flag::Stateless);
        const QByteArray bytes = encoder(QStringView(&character, 1));
        // Decoding the bytes again refuses a substitute that the encoder may put for a character
        // it lacks.
        const bool exact = bytes.size() == 2 && fromCp950(bytes) == character;
        code = known.insert(character.unicode(), exact ? quint8(bytes[0]) << 8 | quint8(bytes[1]) : 0);
    }
    return *code;
}

QByteArray encode(QStringView text, std::invocable<QByteArray&, QChar> auto appendForeign)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar character : text) {
        if (character.unicode() < 0x80)
            bytes += character.toLatin1();
        else if (const quint16 code = cp950Code(character))
            bytes.append(char(code >> 8)).append(char(code));
        else
            appendForeign(bytes, character);
    }
    return bytes;
}

} // namespace

int textWidth(QStringView text)
{
    int width = 0;
    for (const QChar unit : text)
        width += widthOf(unit);
    return width;
}

QString cutToWidth(const QString& text, int width)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        width -= widthOf(text[at]);
        if (width < 0)
            return text.left(at);
    }
    return text;
}

QString padToWidth(const QString& text, int width)
{
    const QString cut = cutToWidth(text, width);
    // "客戶" at width 3 is cut to "客", which takes two columns, and one blank is added.
    return cut + QString(width - textWidth(cut), u' ');
}

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString withoutBlanks(QString text)
{
    // `isSpace` takes in tabs and the full-width space U+3000, whereas `withoutTrailingBlanks`
    // drops only the ASCII space.
    return text.removeIf([](QChar character) { return character.isSpace(); });
}

bool isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}

QByteArray toCp950(QStringView text)
{
    // `encode` calls this for each half of a surrogate pair, so passing over the low half leaves
    // one '?' for the pair.
    return encode(text, [](QByteArray& bytes, QChar unit) {
        if (!unit.isLowSurrogate())
            bytes += '?';
    });
}

QByteArrayView takeLine(QByteArrayView bytes, qsizetype& at)
{
    qsizetype end = bytes.indexOf('\n', at);
    if (end < 0)
        end = bytes.size();
    const QByteArrayView line = bytes.sliced(at, end - at);
    // After a last line without a line feed `at` is one past the size, so a caller must compare it
    // with the size before the next call.
    at = end + 1;
    return line;
}

QString fromCp950(QByteArrayView bytes)
{
    thread_local QStringDecoder decoder("windows-950", QStringConverter::Flag::Stateless);
    decoder.resetState();
    return decoder(bytes);
}

QByteArray sortKey(QStringView text)
{
    // No lead byte of the code page reaches 0xFF, which puts these characters last, among
    // themselves by code unit.
    return encode(text, [](QByteArray& bytes, QChar unit) {
        bytes.append('\xff').append(char(unit.row())).append(char(unit.cell()));
    });
}

QString withAsciiDigits(QString text)
{
    for (QChar& character : text) {
        const char16_t code = character.unicode();
        // These full-width forms lie 0xFEE0 above their ASCII selves: U+FF10 becomes 0x30, the
        // digit 0. The ideographic full stop lies elsewhere and is replaced by itself.
        if ((code >= u'０' && code <= u'９') || code == u'．' || code == u'－' || code == u'＋' || code == u'，'
            || code == u'／')
            character = QChar(code - 0xFEE0);
        else if (code == u'。')
            character = u'.';
    }
    return text;
}

} // namespace kevra
