#include "platform/device_text.h"

#include "base/text.h"

#include <QList>

namespace kevra {

namespace {

bool isControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7f && code < 0xa0);
}

/// One encoded piece per character, so that nothing is ever cut inside one.
QList<QByteArray> pieces(QStringView text)
{
    QList<QByteArray> result;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QStringView character = text.sliced(at, length);
        at += length;
        if (length == 1 && isControl(character[0].unicode()))
            continue;
        result += toCp950(character);
    }
    return result;
}

} // namespace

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
        if (bytes.size() + piece.size() > width)
            break;
        bytes += piece;
    }
    const QByteArray fillBytes = deviceBytes(fill).isEmpty() ? QByteArray(" ") : deviceBytes(fill);
    QByteArray padding;
    while (bytes.size() + padding.size() + fillBytes.size() <= width)
        padding += fillBytes;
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
