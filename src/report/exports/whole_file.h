#pragma once

#include <QString>

namespace kevra {

/// The file is either replaced whole or left as it was. Throws Error.
void writeWholeFile(const QString& path, const QByteArray& bytes);
/// Throws Error.
QByteArray readWholeFile(const QString& path);

} // namespace kevra
