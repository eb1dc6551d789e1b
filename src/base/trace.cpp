/*
 * Appends one line per event to a file named after the current day. Faults, notes and device
 * traffic are each formatted in their own way and then all go through `write`, which scrubs the
 * line, puts the time before it and opens the file anew. As no file is held open, the first line
 * after midnight starts the next day's log.
 */
#include "base/trace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kevra {

QString Trace::file() const
{
    return m_folder.isEmpty() ? QString()
                              : QDir(m_folder).filePath(QDate::currentDate().toString(Qt::ISODate) + ".log");
}

void Trace::fault(const QString& where, const QString& action, const QString& reason) const
{
    // Line feeds in the reason become " / ", so a fault of several lines stays one line of the
    // log. Passing the texts to one `arg` call keeps a "%1" within them from being filled in.
    write(QString("%1 | %2 | %3").arg(where, action, QString(reason).replace('\n', " / ")));
}

void Trace::note(const QString& where, const QString& text) const
{
    write(QString("%1 | %2").arg(where, text));
}

void Trace::traffic(const QString& device, const char* direction, const QByteArray& bytes) const
{
    QString shown;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        // Byte 0x02 shows as <02>; bytes from 0x7f up are in hex too.
        shown += code >= 0x20 && code < 0x7f ? QString(QChar(code)) : QString("<%1>").arg(code, 2, 16, QChar('0'));
    }
    write(QString("%1 %2 %3").arg(device, QString::fromUtf8(direction), shown));
}

namespace {

/// A last guard for what a caller did not mask: the values of password and key pairs, and card numbers.
QString scrubbed(QString line)
{
    static const QRegularExpression pair(R"(\b(password|passwd|pwd|secret|apikey|api_key|key)(\s*[=:]\s*)([^\s&;,]+))",
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression card(R"(\b\d(?:[ -]?\d){12,18}\b)");
    line.replace(pair, "\\1\\2********");
    // Searched anew after each replacement, as the line's length changes. "1234 5678 9012 3456"
    // becomes "************3456"; each round leaves fewer digits, so the loop ends.
    for (QRegularExpressionMatch found = card.match(line); found.hasMatch(); found = card.match(line)) {
        QString digits = found.captured();
        digits.remove(QRegularExpression("[ -]"));
        line.replace(found.capturedStart(), found.capturedLength(), masked(digits, 4));
    }
    return line;
}

} // namespace

void Trace::write(const QString& line) const
{
    // The log tells what the clerks did: it is its owner's alone, from its creation on, as its folder is.
    constexpr QFile::Permissions OwnerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (m_folder.isEmpty() || (!QFileInfo(m_folder).isDir() && !QDir().mkdir(m_folder, OwnerFolder)))
        return;
    QFile log(file());
    if (!log.open(QIODevice::Append | QIODevice::Text, QFile::ReadOwner | QFile::WriteOwner))
        return;
    // The time is added after scrubbing, so its milliseconds cannot run together with digits at
    // the start of the line and be masked as a card number.
    log.write((QTime::currentTime().toString("HH:mm:ss.zzz ") + scrubbed(line) + '\n').toUtf8());
}

QString masked(const QString& secret, int shown)
{
    // Keeps the count of stars from going negative; a secret no longer than `shown` comes back
    // whole.
    const qsizetype kept = std::clamp<qsizetype>(shown, 0, secret.size());
    return QString(secret.size() - kept, '*') + secret.right(kept);
}

} // namespace kevra
