#include "platform/chinese_conversion.h"

#include "base/text.h"
#include "store/database.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <SimpleConverter.hpp>

namespace kevra {

namespace {

constexpr auto GbCodePage = "windows-936";

/// Each loads its dictionaries at the first use.
const opencc::SimpleConverter& converterTo(ChineseForm form)
{
    if (form == ChineseForm::Simplified) {
        static const opencc::SimpleConverter simplifier("tw2s.json");
        return simplifier;
    }
    static const opencc::SimpleConverter restorer("s2tw.json");
    return restorer;
}

QString fromGb(QByteArrayView bytes)
{
    return QStringDecoder(GbCodePage, QStringConverter::Flag::Stateless)(bytes);
}

QByteArray toGb(const QString& text)
{
    return QStringEncoder(GbCodePage, QStringConverter::Flag::Stateless)(text);
}

Row inForm(Row row, ChineseForm form)
{
    for (const Column* column : row.table()->columns) {
        if (column->isText())
            row.setValue(*column, inForm(row.value(*column).text(), form));
    }
    return row;
}

} // namespace

QString inForm(const QString& text, ChineseForm form)
{
    try {
        // The converter would end the text at a NUL.
        QStringList pieces = text.split(QChar::Null);
        for (QString& piece : pieces)
            piece = QString::fromStdString(converterTo(form).Convert(piece.toStdString()));
        return pieces.join(QChar::Null);
    } catch (const std::runtime_error& error) {
        throw Error("無法進行繁簡轉換:" + QString::fromUtf8(error.what()));
    }
}

QByteArray big2gb(QByteArrayView big5, ChineseForm form)
{
    const QString text = fromCp950(big5);
    return toGb(form == ChineseForm::Simplified ? inForm(text, form) : text);
}

QByteArray gb2big(QByteArrayView gb)
{
    return toCp950(inForm(fromGb(gb), ChineseForm::Traditional));
}

void setdb_code(Database& database, const Table& table, ChineseForm form)
{
    database.transaction([&] {
        database.lock(table);
        for (const Row& row : database.rows(from(table))) {
            if (const Row converted = inForm(row, form); converted.isChanged())
                database.save(converted);
        }
    });
}

} // namespace kevra
