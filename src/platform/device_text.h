#pragma once

#include <QByteArray>
#include <QString>

namespace kevra {

// Text for a device or a fixed-width file in code page 950: customer displays, invoice printers, exports.
// This is the one place where a character outside the code page becomes "?".

enum class Justify { Left, Right };

/// The bytes of the text, without control characters.
QByteArray deviceBytes(QStringView text);
/// Exactly `width` bytes: cut before a character that would not fit whole, then filled with `fill`. A full-width
/// fill that does not fit in the last byte leaves an ASCII blank there.
QByteArray deviceBytes(QStringView text, int width, Justify justify = Justify::Left, QStringView fill = u" ");
/// ASCII letters, digits, signs and the blank turned into their full-width forms, as a display of double-byte
/// characters wants them; everything else as it is.
QString toFullWidth(QStringView text);

inline constexpr QStringView FullWidthBlank = u"\u3000";

} // namespace kevra
