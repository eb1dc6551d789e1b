/*
 * Turns numbers, dates, memos and chart rows into text, by functions that share no state.
 */
#include "shell/formats.h"

#include <QLocale>

namespace kevra {

namespace {

QString nines(int count)
{
    return QString(std::max(count, 0), u'9');
}

} // namespace

QString getimk(int width, int decimals)
{
    return decimals > 0 ? nines(width - decimals - 1) + u'.' + nines(decimals) : nines(width);
}

// Cuts the picture from the right. For (7, 2) the cut is ",999.99", and the nine put before it
// makes it eight wide.
QString getpiccomma(int width, int decimals)
{
    constexpr int MostDecimals = 7;
    QString picture = "9,999,999,999,999,999,999";
    if (decimals > 0)
        picture += u'.' + nines(std::min(decimals, MostDecimals));
    picture = picture.right(width);
    return picture.startsWith(u',') ? u'9' + picture : picture;
}

QString getcomma(const Decimal& value, int width, int decimals)
{
    // Width 10 with 2 decimals has room for 10 + 6 / 3 = 12 characters, so "9,999,999.99" just
    // fits.
    const int room = width + std::max(width - decimals - 2, 0) / 3;
    const QString grouped = value.toGrouped(decimals);
    return (grouped.size() <= room ? grouped : value.toString(0)).rightJustified(room);
}

int getMmaxday(int year, int month)
{
    // A month above 12 counts as December; one below 1 makes an invalid date, whose length is 0.
    return QDate(year, std::min(month, 12), 1).daysInMonth();
}

QString capdate(QDate date)
{
    // The short English name of May is the whole word, so no period follows it.
    constexpr int May = 5;
    return QLocale::c().toString(date, date.month() == May ? "MMM d ,yyyy" : "MMM. d ,yyyy").toUpper();
}

QString getmemotrim(const QString& text)
{
    return text.trimmed().remove(u'\r').remove(u'\n');
}

QString gengraph(const Rows& rows, const QString& caption, const Column& category, const std::vector<Column>& series)
{
    QString sheet = " \t" + caption + "\r\n";
    for (const Row& row : rows) {
        sheet += row.value(category).text();
        for (const Column& column : series)
            sheet += u'\t' + row.value(column).number().toString(0);
        sheet += "\r\n";
    }
    return sheet;
}

} // namespace kevra
