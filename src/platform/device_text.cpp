/*
 * Prepares text for devices and files that count bytes. The text is first stripped of control
 * characters, then encoded one character at a time, and the resulting pieces are joined whole or
 * up to a width. toFullWidth() stands apart: it only widens ASCII, without cleaning or encoding.
 */
#include "platform/device_text.h"

#include "base/text.h"

#include <QList>

namespace kevra {

namespace {

bool isControl(char16_t code)
{
    return code < 0x20 || (code >= 0x7f && code < 0xa0);
}

bool isLineBreak(char16_t code)
{
    return code == u'\r' || code == u'\n' || code == 0x85 || code == 0x2028 || code == 0x2029;
}

/// One encoded piece per character, so that nothing is ever cut inside one.
QList<QByteArray> pieces(QStringView text)
{
    const QString clean = deviceText(text);
    QList<QByteArray> result;
    for (qsizetype at = 0; at < clean.size();) {
        // A surrogate pair is one character of two units, so both go into the same piece.
        const qsizetype length = clean[at].isHighSurrogate() && at + 1 < clean.size() ? 2 : 1;
        result += toCp950(QStringView(clean).sliced(at, length));
        at += length;
    }
    return result;
}

} // namespace

QString deviceText(QStringView text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t code = text[at].unicode();
        if (isLineBreak(code)) {
            clean += u' ';
            // The LF of a CR LF is skipped, so that the pair leaves one blank and not two.
            if (code == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
                ++at;
        } else if (!isControl(code)) {
            clean += text[at];
        }
    }
    return clean;
}

QByteArray deviceBytes(QStringView text)
{
    QByteArray bytes;
    for (const QByteArray& piece : pieces(text))
        bytes += piece;
    return bytes;
}

QByteArray deviceBytes(QStringView text, int width, Justify justify, QStringView fill)
{
    QByteArray bytes;
    for (const QByteArray& piece : pieces(text)) {
        // At width 5, three double-byte characters stop after the second, at 4 bytes; the padding
        // takes the fifth.
        if (bytes.size() + piece.size() > width)
            break;
        bytes += piece;
    }
    // A fill without bytes would keep the loop below from ending, so a blank replaces it.
    const QByteArray fillBytes = deviceBytes(fill).isEmpty() ? QByteArray(" ") : deviceBytes(fill);
    QByteArray padding;
    while (bytes.size() + padding.size() + fillBytes.size() <= width)
        padding += fillBytes;
    // With 2 bytes of text, width 5 and a two-byte fill, one fill fits and this adds one blank.
    padding += QByteArray(width - bytes.size() - padding.size(), ' ');
    return justify == Justify::Left ? bytes + padding : padding + bytes;
}

QString toFullWidth(QStringView text)
{
    QString wide;
    wide.reserve(text.size());
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code == u' ')
            wide += FullWidthBlank;
        else if (code > 0x20 && code < 0x7f)
            wide += QChar(char16_t(code - 0x21 + 0xff01));
        else
            wide += character;
    }
    return wide;
}

} // namespace kevra
