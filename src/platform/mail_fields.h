#pragma once

#include <QString>

namespace kevra {

/// Throws Error for a line break, which in an address or subject would start a header of its own.
void requireOneLine(const QString& headerValue);
/// The absolute path. Throws Error, naming the file, when it cannot be read.
QString requireAttachment(const QString& path);
/// The line ends that mail has.
QString withCrLf(QString text);

} // namespace kevra
