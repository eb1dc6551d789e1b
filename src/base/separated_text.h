#pragma once

#include <QStringList>

namespace kevra {

/// The n-th field, counted from 1; empty beyond the last.
QString getMarkStr(const QString& text, QChar separator, int n);
/// Exactly `count` pieces: the first ones of the text, then empty ones. A blank separator means one space.
QStringList M_Carray(const QString& text, const QString& separator, int count);

} // namespace kevra
