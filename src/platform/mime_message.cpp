/*
 * Composes a complete MIME message, headers and Base64 content, together with the bare addresses
 * for its delivery. Addresses are parsed and checked first; then the headers are written, and the
 * content follows with its own Content-Type. Without attachments the body is the whole content,
 * otherwise body and files become parts of a multipart message. Any failure throws, so no partial
 * message is returned.
 */
#include "platform/mime_message.h"

#include "base/error.h"
#include "base/separated_text.h"
#include "base/text.h"
#include "platform/mail_fields.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

namespace kevra {

namespace {

constexpr int MostAttachments = 99;
constexpr int Base64LineLength = 76;
// Nine characters are at most 36 bytes of UTF-8, 48 in Base64 and 60 with the word's markers,
// which leaves room for "Subject: ".
constexpr int CharactersPerWord = 9; // keeps a header line within 76 columns
constexpr auto BodyCharset = "unicode-1-1-utf-8";

struct Mailbox {
    QString name;
    QByteArray address;
};

Mailbox mailbox(const QString& text)
{
    static const QRegularExpression named(R"re(^\s*"?(.*?)"?\s*<(.*)>\s*$)re");
    // `\w` matches only ASCII here, so an address that passes loses nothing in toLatin1().
    static const QRegularExpression plausible(R"(^[\w.!#$%&'*+/=?^`{|}~-]+@[\w.-]+$)");
    const auto match = named.match(text);
    const QString address = (match.hasMatch() ? match.captured(2) : text).trimmed();
    if (!plausible.match(address).hasMatch())
        throw Error("郵件地址不正確:" + text.trimmed());
    // For a plain address the first pattern does not match, and its capture gives an empty name.
    return {match.captured(1), address.toLatin1()};
}

QList<Mailbox> mailboxes(const QString& text)
{
    // A quoted stretch is taken whole, so its separators do not split: "\"Sales, North\" <a@b>;
    // c@d" gives two entries, not three.
    static const QRegularExpression entry(R"((?:"[^"]*"|[^;,])+)");
    QList<Mailbox> list;
    for (const QRegularExpressionMatch& match : entry.globalMatch(text)) {
        if (!isBlank(match.capturedView()))
            list << mailbox(match.captured());
    }
    if (list.isEmpty())
        throw Error("未設定收件人");
    return list;
}

QStringList attachmentPaths(const QString& attachments)
{
    QStringList paths;
    // One more entry than allowed is asked for. A blank one ends the list; getting through the
    // loop without one means there are too many.
    for (const QString& path : M_Carray(attachments, ";", MostAttachments + 1)) {
        if (isBlank(path))
            return paths;
        paths << path.trimmed();
    }
    throw Error(QString("附件不可超過 %1 個").arg(MostAttachments));
}

/// Header text as RFC 2047 words, none of which splits a character.
QByteArray encodedWords(const QString& text)
{
    // Working on UTF-32 keeps a character beyond 16 bits from being cut into surrogate halves.
    const std::u32string characters = text.toStdU32String();
    QByteArrayList words;
    for (size_t at = 0; at < characters.size(); at += CharactersPerWord) {
        const QString piece = QString::fromStdU32String(characters.substr(at, CharactersPerWord));
        words << "=?UTF-8?B?" + piece.toUtf8().toBase64() + "?=";
    }
    // The blank after each line break marks a folded header line; readers drop it between two
    // encoded words, so the text joins up again.
    return words.join("\r\n ");
}

QByteArray addressHeader(const QList<Mailbox>& list)
{
    QByteArrayList entries;
    for (const auto& [name, address] : list)
        entries << (name.isEmpty() ? address : encodedWords(name) + " <" + address + '>');
    return entries.join(",\r\n ");
}

QByteArray header(const QByteArray& name, const QByteArray& value)
{
    return name + ": " + value + "\r\n";
}

QByteArray part(const QByteArray& type, const QByteArray& content)
{
    // The final empty line ends the part's headers, so further headers have to go in front of what
    // this returns.
    QByteArray text = header("Content-Type", type) + header("Content-Transfer-Encoding", "base64") + "\r\n";
    const QByteArray encoded = content.toBase64();
    for (qsizetype at = 0; at < encoded.size(); at += Base64LineLength)
        text += encoded.mid(at, Base64LineLength) + "\r\n";
    return text;
}

QByteArray bodyPart(const QString& body)
{
    const QByteArray type = body.startsWith("<html>", Qt::CaseInsensitive) ? "text/html" : "text/plain";
    return part(type + "; charset=" + BodyCharset, withCrLf(body).toUtf8());
}

QByteArray attachmentPart(const QString& path)
{
    QFile file(requireAttachment(path));
    const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // One check covers both steps, since a failed open sets the error just as a failed read does.
    if (file.error() != QFile::NoError)
        throw Error("無法讀取附件檔:" + path);
    // Percent-encoded UTF-8 is what the `filename*` form expects, and it leaves no quotes or
    // blanks to escape.
    const QByteArray name = QUrl::toPercentEncoding(QFileInfo(file).fileName());
    return header("Content-Disposition", "attachment;\r\n filename*=UTF-8''" + name)
           + part(QMimeDatabase().mimeTypeForFile(file.fileName()).name().toLatin1(), content);
}

QByteArray uniqueWord()
{
    return QUuid::createUuid().toByteArray(QUuid::Id128);
}

QByteArray content(const OutgoingMail& mail)
{
    const QStringList paths = attachmentPaths(mail.attachments);
    if (paths.isEmpty())
        return bodyPart(mail.body);
    // The parts are Base64, which has no hyphen, so a line of content cannot be mistaken for "--"
    // and this word.
    const QByteArray boundary = uniqueWord();
    const QByteArray nextPart = "\r\n--" + boundary + "\r\n";
    // The line break that starts nextPart also supplies the empty line between the message headers
    // and the first part.
    QByteArray text = header("Content-Type", "multipart/mixed; boundary=" + boundary) + nextPart + bodyPart(mail.body);
    for (const QString& path : paths)
        text += nextPart + attachmentPart(path);
    // The two hyphens after the boundary mark the end of the last part.
    return text + "\r\n--" + boundary + "--\r\n";
}

} // namespace

MimeMessage compose(const OutgoingMail& mail)
{
    for (const QString& value : {mail.from, mail.to, mail.subject})
        requireOneLine(value);
    const Mailbox from = mailbox(mail.from);
    const QList<Mailbox> to = mailboxes(mail.to);

    MimeMessage message{.sender = from.address};
    // The sender comes last and each address is kept once: to "a@b, a@b" from "c@d" gives a@b and
    // c@d. The To header still shows the list as entered.
    for (const Mailbox& recipient : to + QList{from}) {
        if (!message.recipients.contains(recipient.address))
            message.recipients << recipient.address;
    }
    // Starts at the "@" itself, so that it can follow the unique word directly in the Message-ID.
    const QByteArray domain = from.address.mid(from.address.indexOf('@'));
    // The content must come last: it opens with the remaining headers and then the empty line that
    // ends them.
    message.text = header("Date", QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1())
                   + header("From", addressHeader({from})) + header("To", addressHeader(to))
                   + header("Subject", encodedWords(mail.subject))
                   + header("Message-ID", '<' + uniqueWord() + domain + '>') + header("MIME-Version", "1.0")
                   + content(mail);
    return message;
}

} // namespace kevra
