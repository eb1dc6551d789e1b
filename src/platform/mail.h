#pragma once

#include <QString>

namespace kevra {

/// Whatever is blank is left for the user to fill in.
struct Mail {
    QString to, subject, text, attachment;
};

/// Opens the message in the desktop's mail program, where the user sends it. Throws Error unless it was handed over.
void kvmail(const Mail& mail);

/// Throws Error for a line break, which in an address or subject would start a header of its own.
void requireOneLine(const QString& headerValue);
/// The absolute path. Throws Error, naming the file, when it cannot be read.
QString requireAttachment(const QString& path);

} // namespace kevra
