#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace kevra {

/// Writes a PDF file anew with corrected ToUnicode maps, encrypted when either password is given.
/// Throws std::runtime_error.
QByteArray rewrittenPdf(const QByteArray& draft, const std::function<QString(const QString&)>& correctMap,
                        const QString& userPassword, const QString& ownerPassword);

} // namespace kevra
