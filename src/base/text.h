#pragma once

#include <QByteArray>
#include <QString>

namespace kevra {

// Field widths count as code page 950 does: ASCII is one, everything else two.

int textWidth(QStringView text);
/// The whole characters that fit.
QString cutToWidth(const QString& text, int width);
/// Exactly that wide: cut, then filled with blanks on the right.
QString padToWidth(const QString& text, int width);

QString withoutTrailingBlanks(QString text);
/// Without any blank, so that "客  戶  名  稱" and "客戶名稱" compare equal.
QString withoutBlanks(QString text);
bool isBlank(QStringView text);
/// Full-width digits, signs, point and comma, which a Chinese input method types by default, as their ASCII selves.
QString withAsciiDigits(QString text);

/// A character outside the code page becomes '?'.
QByteArray toCp950(QStringView text);
QString fromCp950(QByteArrayView bytes);
/// The line of `bytes` that starts at `at`, without its line feed; `at` moves past it.
QByteArrayView takeLine(QByteArrayView bytes, qsizetype& at);

/// Compares bytewise in code page 950 order, which is by stroke count; characters outside it come last.
QByteArray sortKey(QStringView text);

} // namespace kevra
