#pragma once

#include <QByteArray>
#include <QString>

namespace kevra {

// Text for a device or a fixed-width file in code page 950: customer displays, invoice and receipt printers, label
// printers, the SMS gateway, exports. This is the one place where a character outside the code page becomes "?",
// and where data loses the control characters by which it could pass for a command: a writer puts its own command
// bytes around what comes from here.

enum class Justify { Left, Right };

/// The text without control characters (C0, DEL and C1), a line break (CR LF, CR, LF, next line, line or paragraph
/// separator) as one blank. A writer that lays out data by width passes it through here first, so that the widths
/// count what is sent.
QString deviceText(QStringView text);
/// The bytes of deviceText().
QByteArray deviceBytes(QStringView text);
/// Exactly `width` bytes of deviceText(): cut before a character that would not fit whole, then filled with `fill`. A
/// full-width fill that does not fit in the last byte leaves an ASCII blank there.
QByteArray deviceBytes(QStringView text, int width, Justify justify = Justify::Left, QStringView fill = u" ");
/// ASCII letters, digits, signs and the blank turned into their full-width forms, as a display of double-byte
/// characters wants them; everything else as it is.
QString toFullWidth(QStringView text);

inline constexpr QStringView FullWidthBlank = u"\u3000";

} // namespace kevra
