/*
 * Checks and normalises the parts of a mail that both the desktop hand-over and the composed
 * message need.
 */
#include "platform/mail_fields.h"

#include "base/error.h"

#include <QFileInfo>

namespace kevra {

void requireOneLine(const QString& headerValue)
{
    if (headerValue.contains(u'\r') || headerValue.contains(u'\n'))
        throw Error("郵件地址與主旨不可換行");
}

QString requireAttachment(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        throw Error("無法讀取附件檔:" + path);
    return file.absoluteFilePath();
}

QString withCrLf(QString text)
{
    // Everything becomes LF first, so that an existing CR LF is not doubled: "a\r\nb\rc" ends as
    // "a\r\nb\r\nc".
    return text.replace("\r\n", "\n").replace(u'\r', u'\n').replace("\n", "\r\n");
}

} // namespace kevra
