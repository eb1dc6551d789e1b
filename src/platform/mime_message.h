#pragma once

#include <QByteArrayList>
#include <QString>

namespace kevra {

/// A message that the program sends itself.
struct OutgoingMail {
    QString from; ///< "a@b" or "Name <a@b>"
    QString to;   ///< one or more of those, separated by ";" or ","
    QString subject;
    QString body;        ///< HTML when it begins with <html>
    QString attachments; ///< paths separated by ";"; an empty one ends the list
};

/// The message as it travels.
struct MimeMessage {
    QByteArray sender;
    QByteArrayList recipients; ///< the sender among them, for a blind copy
    QByteArray text;
};

/// Throws Error for a bad address, a line break in a header or an attachment that cannot be read.
MimeMessage compose(const OutgoingMail& mail);

} // namespace kevra
