#pragma once

#include "base/decimal.h"
#include "store/row.h"

#include <QDate>

namespace kevra {

/// The input mask of a number: "9999999999.99" for (13, 2).
QString getimk(int width, int decimals);
/// The same with thousands separators: "999,999,999.99" for (14, 2). One wider where it would begin with a comma.
QString getpiccomma(int width, int decimals);
/// With thousands separators, right-aligned in the width plus room for them. A number too wide for that loses its
/// decimals and separators, never a digit.
QString getcomma(const Decimal& value, int width, int decimals);

/// The length of a month.
int getMmaxday(int year, int month);
/// "JAN. 5 ,2024"
QString capdate(QDate date);

/// A memo on one line.
QString getmemotrim(const QString& text);

/// The tab-separated data sheet of a chart: the caption, then each row's category and its series as whole numbers.
QString gengraph(const Rows& rows, const QString& caption, const Column& category, const std::vector<Column>& series);

} // namespace kevra
